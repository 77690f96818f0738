// What users see and do on widgets drawn by the runtime, one scenario per
// run: a button's press, a scrolled list, a typed text field.
//
// Usage: node widget_interaction_test.mjs INSTALL_DIR RUNTIME_SCRIPT WORK_DIR SCENARIO
import { nextFrames, openPage, waitForFrames } from './browser.mjs';
import { buildHandWrittenPage } from './hand_written_page.mjs';
import { decodePng } from './png.mjs';
import { colourAt, inkIn } from './pixel_checks.mjs';

const BACKGROUND = '#102030';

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
