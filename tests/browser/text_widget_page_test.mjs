// Text widgets and the header as users see them: a program built with
// `ஸெவோ -b` shows its header's background, a centred text in its own colour
// around the middle of the page, and a text without a colour in white at the
// left edge.
//
// Usage: node text_widget_page_test.mjs COMPILER WORK_DIR
import { spawnSync } from 'node:child_process';
import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { openPage, waitForFrames } from './browser.mjs';
import { decodePng } from './png.mjs';
import { colourAt } from './pixel_checks.mjs';

const BACKGROUND = '#203040';

// Pixels close to `hex` inside a region.
function pixelsLike(image, [x, y, w, h], hex) {
  const n = parseInt(hex.slice(1), 16);
  const wanted = [(n >> 16) & 255, (n >> 8) & 255, n & 255];
  let count = 0;
  for (let j = y; j < y + h; j++)
    for (let i = x; i < x + w; i++) {
      const seen = image.at(i, j);
      if (Math.max(...seen.map((v, k) => Math.abs(v - wanted[k]))) <= 60) count++;
    }
  return count;
}

const [compiler, workDir] = process.argv.slice(2).map((path) => resolve(path));
rmSync(workDir, { recursive: true, force: true });
mkdirSync(workDir, { recursive: true });
writeFileSync(`${workDir}/app.ஸெல்வோ`, `வலைதளம் a(
    தலைமை(
        இணைய_தலைப்பு: "உரைகள்"
        பின்னணி: "${BACKGROUND}"
    )
    குமரி(
        அடுக்கி(
            உரை("MMMMMMMM" உரைபாணி(நிறம்: "#FF0000" அளவு: 40 சீரமைப்பு: "மையம்"))
            உரை("MM" உரைபாணி(அளவு: 40))
        )
    )
    வரையறை(
        எண் = 1
    )
)
`);

const failures = [];
const run = spawnSync(compiler, ['-b', 'app.ஸெல்வோ'], { cwd: workDir, encoding: 'utf8' });
if (run.status !== 0) failures.push(`status ${run.status}: ${run.stdout} ${run.stderr}`);

if (!failures.length) {
  const session = await openPage(`${workDir}/வெளியீடு`);
  try {
    await session.page.goto(session.url);
    await waitForFrames(session.page);
    const image = decodePng(Buffer.from(await session.page.screenshot()));
    const { width } = await session.page.evaluate(() => ({ width: document.getElementById('canvas').clientWidth }));
    const middle = Math.round(width / 2);
    const background = colourAt(image, [middle, 600], BACKGROUND);
    if (background) failures.push(`header background: ${background}`);
    // The centred text: red ink on both sides of the middle, none far left.
    const left = pixelsLike(image, [middle - 200, 0, 200, 90], '#FF0000');
    const right = pixelsLike(image, [middle, 0, 200, 90], '#FF0000');
    if (left < 40 || right < 40) failures.push(`red text not centred: ${left} pixels left of the middle, ${right} right`);
    if (Math.abs(left - right) > (left + right) / 3) failures.push(`red text off centre: ${left} against ${right}`);
    if (pixelsLike(image, [0, 0, middle - 300, 90], '#FF0000') > 0) failures.push('red ink far from the middle');
    // The text without a colour: white, at the left edge.
    const white = pixelsLike(image, [0, 0, 120, 90], '#FFFFFF');
    if (white < 40) failures.push(`only ${white} white pixels at the left edge`);
    const pageErrors = session.errors.filter((text) => !text.startsWith('Failed to load resource'));
    if (pageErrors.length) failures.push(`page errors: ${pageErrors.join(' | ')}`);
  } finally {
    await session.close();
  }
}

if (failures.length) {
  console.error(failures.join('\n'));
  process.exit(1);
}
console.log('text widgets and header as expected');
