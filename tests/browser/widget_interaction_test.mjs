// What users see and do on widgets drawn by the runtime, one scenario per
// run: a button's press, a scrolled list, a typed text field, the faces of
// radios, switches, sliders and progress, a drop-down's open list.
//
// Usage: node widget_interaction_test.mjs INSTALL_DIR RUNTIME_SCRIPT WORK_DIR SCENARIO
import { nextFrames, openPage, waitForFrames } from './browser.mjs';
import { buildHandWrittenPage } from './hand_written_page.mjs';
import { decodePng } from './png.mjs';
import { colourAt, colourIn, inkIn } from './pixel_checks.mjs';

const BACKGROUND = '#102030';
const ACCENT = '#38BDF8';
const TRACK = '#1E293B';
const WHITE = '#FFFFFF';

async function shot(page) {
  return decodePng(Buffer.from(await page.screenshot()));
}

function namedState(page, key) {
  return page.evaluate((k) => Module.ccall('zelvo_ui_get_named_state', 'number', ['string', 'number'], [k, -1]), key);
}

const SCENARIOS = {
  // One click flips the state once; the next frames show it; hovering asks
  // for the pointer cursor.
  async button_press(page) {
    const failures = [colourAt(await shot(page), [120, 110], '#3B82F6')];
    await page.mouse.move(200, 130);
    await nextFrames(page);
    const cursor = await page.evaluate(() => document.getElementById('canvas').style.cursor);
    if (cursor !== 'pointer') failures.push(`cursor over the button is "${cursor}"`);
    await page.mouse.click(200, 130);
    await nextFrames(page, 3);
    if (await namedState(page, 'pressed') !== 1) failures.push('one click did not set the state to 1 exactly');
    await page.mouse.move(900, 600);
    await new Promise((done) => setTimeout(done, 500));
    await nextFrames(page);
    failures.push(colourAt(await shot(page), [120, 110], '#22C55E'));
    return failures;
  },

  // The wheel over the list scrolls it; items outside the region are neither
  // drawn nor clickable.
  async scrolled_list(page) {
    let image = await shot(page);
    const failures = [colourAt(image, [250, 150], '#EF4444'), colourAt(image, [250, 250], '#22C55E'),
      colourAt(image, [250, 350], BACKGROUND)];
    await page.mouse.click(250, 350);
    await nextFrames(page);
    if (await namedState(page, 'clicked') !== -1) failures.push('an item outside the list region took a click');
    await page.mouse.move(250, 200);
    await page.mouse.wheel({ deltaY: 100 });
    await nextFrames(page);
    image = await shot(page);
    failures.push(colourAt(image, [250, 150], '#22C55E'), colourAt(image, [250, 250], '#EF4444'));
    await page.mouse.click(250, 150);
    await nextFrames(page);
    if (await namedState(page, 'clicked') !== 1) failures.push('the scrolled item under the pointer was not clicked');
    await page.mouse.move(250, 200);
    await page.mouse.wheel({ deltaY: 5000 });
    await nextFrames(page);
    image = await shot(page);
    failures.push(colourAt(image, [250, 150], '#EF4444'), colourAt(image, [250, 250], '#22C55E'));
    return failures;
  },

  // A horizontal list shows one dot per page, the current one in the accent
  // colour; a click on a dot scrolls to its page, and sideways wheel moves it.
  async carousel_dots(page) {
    let image = await shot(page);
    const failures = [colourAt(image, [250, 150], '#EF4444'), colourAt(image, [234, 290], '#38BDF8'),
      colourAt(image, [500, 150], BACKGROUND)];
    await page.mouse.click(266, 290);
    await nextFrames(page);
    await page.mouse.move(900, 600);
    await nextFrames(page);
    image = await shot(page);
    failures.push(colourAt(image, [250, 150], '#3B82F6'), colourAt(image, [266, 290], '#38BDF8'));
    await page.mouse.move(250, 150);
    await page.mouse.wheel({ deltaX: -300 });
    await nextFrames(page);
    failures.push(colourAt(await shot(page), [250, 150], '#22C55E'));
    return failures;
  },

  // The wheel scrolls the page within its content; a press jumps to an anchor.
  async page_scroll(page) {
    let image = await shot(page);
    const failures = [colourAt(image, [200, 130], '#EF4444'), colourAt(image, [200, 650], BACKGROUND)];
    await page.mouse.move(600, 400);
    await page.mouse.wheel({ deltaY: 400 });
    await nextFrames(page);
    image = await shot(page);
    failures.push(colourAt(image, [200, 650], '#22C55E'), colourAt(image, [200, 130], BACKGROUND));
    await page.mouse.wheel({ deltaY: -1000 });
    await nextFrames(page);
    await page.mouse.click(200, 130);
    await nextFrames(page);
    await page.mouse.move(900, 600);
    await nextFrames(page);
    failures.push(colourAt(await shot(page), [200, 50], '#22C55E'));
    return failures;
  },

  // Default faces: the chosen radio's dot, the switch's thumb at its side,
  // the slider's thumb at its ratio, progress from the left (0 still shows a
  // square of the bar's height) and circular progress clockwise from the top.
  // An indeterminate bar shows one pulse of at most 35% of its width that
  // slides on. A click chooses the other radio and flips the switch; a drag
  // moves the slider and keeps following past the track's end.
  async controls(page) {
    // A loaded machine may draw no new frame between two shots: look a few
    // more times before calling the pulse still.
    const pulses = [];
    for (let i = 0; i < 3 || (i < 12 && new Set(pulses.map((lit) => lit[0])).size < 2); i++) {
      if (i) await new Promise((done) => setTimeout(done, 250));
      const row = await shot(page);
      const lit = [];
      for (let x = 100; x < 500; x++) if (!colourAt(row, [x, 490], ACCENT, 24)) lit.push(x);
      pulses.push(lit);
    }
    let image = await shot(page);
    const failures = [colourAt(image, [120, 120], ACCENT), colourAt(image, [220, 120], BACKGROUND),
      colourAt(image, [115, 215], WHITE), colourAt(image, [145, 215], TRACK),
      colourAt(image, [200, 315], WHITE), colourAt(image, [150, 315], ACCENT), colourAt(image, [300, 315], '#334155'),
      colourAt(image, [110, 410], ACCENT), colourAt(image, [130, 410], TRACK),
      colourAt(image, [290, 450], ACCENT), colourAt(image, [310, 450], TRACK),
      colourAt(image, [740, 150], ACCENT), colourAt(image, [660, 150], TRACK)];
    if (pulses.some((lit) => lit.length > 142)) failures.push('an indeterminate pulse is wider than 35% of its bar');
    if (new Set(pulses.map((lit) => lit[0])).size < 2) failures.push('the indeterminate pulse does not move');
    await page.mouse.click(220, 120);
    await nextFrames(page);
    await page.mouse.click(130, 215);
    await nextFrames(page);
    await page.mouse.move(200, 315);
    await page.mouse.down();
    await nextFrames(page);
    await page.mouse.move(400, 315, { steps: 4 });
    await nextFrames(page);
    await page.mouse.up();
    await page.mouse.move(900, 600);
    await nextFrames(page);
    image = await shot(page);
    failures.push(colourAt(image, [220, 120], ACCENT), colourAt(image, [120, 120], BACKGROUND),
      colourAt(image, [100, 120], '#64748B', 24),
      colourAt(image, [145, 215], WHITE), colourAt(image, [115, 215], ACCENT),
      colourAt(image, [400, 315], WHITE), colourAt(image, [350, 315], ACCENT), colourAt(image, [450, 315], '#334155'));
    if (await namedState(page, '__slider_3') !== 750) failures.push('the drag did not leave the slider at 0.75');
    await page.mouse.move(400, 315);
    await page.mouse.down();
    await nextFrames(page);
    await page.mouse.move(800, 340, { steps: 4 });
    await nextFrames(page);
    await page.mouse.up();
    await nextFrames(page);
    if (await namedState(page, '__slider_3') !== 1000) failures.push('a drag past the end did not reach 1');
    return failures;
  },

  // A click on the trigger opens the floating list and marks the trigger;
  // choosing an item sets the selection, closes the list, and does not press
  // the button under it; reopened, the chosen item is filled and checked.
  async dropdown_overlay(page) {
    let image = await shot(page);
    const failures = [colourAt(image, [250, 200], '#EF4444'), colourAt(image, [200, 138], '#334155')];
    await page.mouse.click(200, 120);
    await nextFrames(page);
    await page.mouse.move(900, 600);
    await nextFrames(page);
    image = await shot(page);
    failures.push(colourAt(image, [250, 152], '#0F172A'), colourAt(image, [250, 232], '#0F172A'),
      colourAt(image, [200, 138], '#369ECF', 10), colourAt(image, [250, 186], TRACK),
      inkIn(image, [110, 152, 100, 30], '#0F172A', 40), colourAt(image, [250, 335], '#EF4444'));
    await page.mouse.move(250, 208);
    await nextFrames(page);
    failures.push(colourAt(await shot(page), [250, 192], '#142B43'));
    await page.mouse.click(250, 208);
    await nextFrames(page);
    if (await namedState(page, '__dropdown_7') !== 1) failures.push('choosing the second item did not select it');
    if (await namedState(page, 'under') !== -1) failures.push('the button under the open list took its click');
    await page.mouse.move(900, 600);
    await nextFrames(page);
    failures.push(colourAt(await shot(page), [250, 200], '#EF4444'));
    await page.mouse.click(200, 120);
    await page.mouse.move(900, 600);
    await nextFrames(page);
    image = await shot(page);
    failures.push(colourAt(image, [250, 192], TRACK), colourIn(image, [270, 199, 14, 14], ACCENT, 8),
      colourAt(image, [250, 152], '#0F172A'));
    return failures;
  },

  // While a dialog shows, its backdrop dims the page and keeps clicks from
  // the button beneath, its raised panel casts a shadow, and the button on
  // the panel takes clicks; once it is gone the page's button works again.
  async modal_dialog(page) {
    await page.evaluate(() => Module.ccall('zelvo_ui_set_named_state', null, ['string', 'number'], ['dialog', 1]));
    await nextFrames(page);
    let image = await shot(page);
    const failures = [colourAt(image, [500, 270], WHITE), colourAt(image, [640, 360], '#3B82F6')];
    const dimmed = image.at(900, 600);
    const shadow = image.at(640, 465);
    if (Math.max(...dimmed) > 25) failures.push(`the page is not dimmed: rgb(${dimmed})`);
    if (shadow[2] > dimmed[2] - 4) failures.push(`the panel casts no shadow: rgb(${shadow}) on rgb(${dimmed})`);
    await page.mouse.click(200, 130);
    await nextFrames(page);
    if (await namedState(page, 'page') !== -1) failures.push('the button under the backdrop took a click');
    await page.mouse.click(640, 360);
    await nextFrames(page);
    if (await namedState(page, 'inside') !== 1) failures.push('the button on the panel did not take its click');
    await page.evaluate(() => Module.ccall('zelvo_ui_set_named_state', null, ['string', 'number'], ['dialog', 0]));
    await nextFrames(page);
    await page.mouse.click(200, 130);
    await nextFrames(page);
    if (await namedState(page, 'page') !== 1) failures.push('the page button took no click after the dialog closed');
    return failures;
  },

  // Typing into the field writes the named text, which the frame draws.
  async text_field(page) {
    const failures = [inkIn(await shot(page), [100, 190, 400, 60], BACKGROUND, 1) ? null : 'text drawn before typing'];
    await page.click('#zelvo_input_name');
    await page.keyboard.type('அம்மா hello');
    await nextFrames(page);
    const text = await page.evaluate(() =>
      Module.ccall('zelvo_ui_get_named_str', 'string', ['string', 'string'], ['name', '']));
    if (text !== 'அம்மா hello') failures.push(`the named text is "${text}"`);
    failures.push(inkIn(await shot(page), [100, 190, 400, 60], BACKGROUND, 200));
    return failures;
  },
};

const [installDir, scriptPath, workDir, scenario] = process.argv.slice(2);
const pageDir = `${workDir}/page`;
buildHandWrittenPage(installDir, scriptPath, `${scenario}.ll`, pageDir);
const session = await openPage(pageDir);
let failures = [];
try {
  await session.page.goto(session.url);
  await waitForFrames(session.page);
  failures = (await SCENARIOS[scenario](session.page)).filter(Boolean);
  if (session.errors.length) failures.push(`console errors: ${session.errors.join(' | ')}`);
} finally {
  await session.close();
}
for (const failure of failures) console.error(failure);
console.log(`${failures.length ? 0 : 1} passed, ${failures.length ? 1 : 0} failed`);
process.exit(failures.length ? 1 : 0);
