// A module written by hand against the web runtime, linked with the page
// link and opened in chromium: the box's fill, the Tamil text and the page
// background must be on the screenshot, and the console must hold no error.
//
// Usage: node hand_written_page_test.mjs INSTALL_DIR RUNTIME_SCRIPT WORK_DIR
import { openPage, waitForFrames } from './browser.mjs';
import { buildHandWrittenPage } from './hand_written_page.mjs';
import { decodePng } from './png.mjs';
import { colourAt, inkIn } from './pixel_checks.mjs';

const [installDir, scriptPath, workDir] = process.argv.slice(2);
const pageDir = `${workDir}/page`;
buildHandWrittenPage(installDir, scriptPath, 'box_and_text.ll', pageDir);

const session = await openPage(pageDir);
let failures = [];
try {
  await session.page.goto(session.url);
  await waitForFrames(session.page);
  const shot = await session.page.screenshot({ path: `${workDir}/screenshot.png` });
  const image = decodePng(Buffer.from(shot));
  failures = [
    colourAt(image, [220, 160], '#3B82F6'),
    colourAt(image, [900, 600], '#102030'),
    inkIn(image, [100, 290, 400, 60], '#102030', 300),
    session.errors.length ? `console errors: ${session.errors.join(' | ')}` : null,
  ].filter(Boolean);
  const title = await session.page.title();
  if (title !== 'Runtime by hand') failures.push(`title is "${title}"`);
} finally {
  await session.close();
}
for (const failure of failures) console.error(failure);
console.log(`${failures.length ? 0 : 1} passed, ${failures.length ? 1 : 0} failed`);
process.exit(failures.length ? 1 : 0);
