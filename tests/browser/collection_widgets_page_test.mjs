// Collections and overlays of a program built with `ஸெவோ -b`, as the page
// shows them, one scenario per run: a dialog shown and hidden by its named
// state, a list scrolled by the wheel, a grid's cells.
//
// Usage: node collection_widgets_page_test.mjs COMPILER WORK_DIR SCENARIO
import { resolve } from 'node:path';
import { nextFrames } from './browser.mjs';
import { colourAt } from './pixel_checks.mjs';
import { checkProgramPage, reportAndExit, shot, webProgram } from './program_page.mjs';

const BACKGROUND = '#203040';
const [RED, GREEN, BLUE, YELLOW] = ['#EF4444', '#22C55E', '#3B82F6', '#EAB308'];
// Round badges of diameter 100 in flat colours mark where cells and items lie.
const box = (colour) => `வட்டபடம்(அகலம்: 100 பின்னணி: "${colour}")`;

function setState(page, key, value) {
  return page.evaluate((k, v) => Module.ccall('zelvo_ui_set_named_state', null, ['string', 'number'], [k, v]),
    key, value);
}

const SCENARIOS = {
  // Hidden until the program's state shows it; then a centred panel over a
  // dimmed screen; hidden again when the state goes back to 0.
  dialog: {
    body: `எச்சரிக்கை(காட்சி_பெயர்: "dlg" அகலம்: 200 உயரம்: 100 பின்னணி: "${GREEN}")`,
    async check(page) {
      const failures = [colourAt(await shot(page), [640, 360], BACKGROUND), colourAt(await shot(page), [50, 50], BACKGROUND)];
      await setState(page, 'dlg', 1);
      await nextFrames(page);
      let image = await shot(page);
      failures.push(colourAt(image, [640, 360], GREEN), colourAt(image, [640 - 90, 360 - 40], GREEN));
      const dimmed = image.at(50, 50);
      if (Math.max(...dimmed) > 40) failures.push(`the screen is not dimmed around the panel: rgb(${dimmed})`);
      const shadow = image.at(640, 416);
      if (shadow[2] > dimmed[2] - 4) failures.push(`the panel casts no shadow below it: rgb(${shadow}) on rgb(${dimmed})`);
      await setState(page, 'dlg', 0);
      await nextFrames(page);
      image = await shot(page);
      failures.push(colourAt(image, [640, 360], BACKGROUND), colourAt(image, [50, 50], BACKGROUND));
      return failures;
    },
  },

  // A list 200 high over three items 100 high: the wheel over it moves the
  // items up by the wheel's amount, and never past the end of the content.
  list: {
    body: `பட்டியல்_காட்சி(உயரம்: 200 இடைவெளி: 0 ${box(RED)} ${box(GREEN)} ${box(BLUE)})`,
    async check(page) {
      let image = await shot(page);
      const failures = [colourAt(image, [50, 50], RED), colourAt(image, [50, 150], GREEN),
        colourAt(image, [50, 250], BACKGROUND)];
      await page.mouse.move(50, 100);
      await page.mouse.wheel({ deltaY: 100 });
      await nextFrames(page);
      image = await shot(page);
      failures.push(colourAt(image, [50, 50], GREEN), colourAt(image, [50, 150], BLUE),
        colourAt(image, [50, 250], BACKGROUND));
      await page.mouse.wheel({ deltaY: 5000 });
      await nextFrames(page);
      image = await shot(page);
      failures.push(colourAt(image, [50, 50], GREEN), colourAt(image, [50, 150], BLUE));
      return failures;
    },
  },

  // Two columns 400 wide with the default gap of 12: cells 194 wide, rows
  // 100 high and 12 apart; each badge sits at its cell's corner.
  grid: {
    body: `கட்டம்_காட்சி(அகலம்: 400 cols: 2 ${box(RED)} ${box(GREEN)} ${box(BLUE)} ${box(YELLOW)})`,
    async check(page) {
      const image = await shot(page);
      return [colourAt(image, [97, 50], RED), colourAt(image, [303, 50], GREEN), colourAt(image, [97, 162], BLUE),
        colourAt(image, [303, 162], YELLOW), colourAt(image, [200, 50], BACKGROUND),
        colourAt(image, [97, 106], BACKGROUND), colourAt(image, [500, 50], BACKGROUND)];
    },
  },
};

const [compiler, workDir] = process.argv.slice(2, 4).map((path) => resolve(path));
const scenario = SCENARIOS[process.argv[4]];
const page = `அடுக்கி(
            ${scenario.body}
        )`;
reportAndExit(await checkProgramPage(compiler, workDir, webProgram(BACKGROUND, page), scenario.check));
