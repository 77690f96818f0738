// A run-time error inside a frame ends the program: its message reaches the
// console once, not once per frame, and the frame loop stops.
//
// Usage: node runtime_error_page_test.mjs INSTALL_DIR RUNTIME_SCRIPT WORK_DIR
import { openPage } from './browser.mjs';
import { buildHandWrittenPage } from './hand_written_page.mjs';

const [installDir, scriptPath, workDir] = process.argv.slice(2);
const pageDir = `${workDir}/page`;
buildHandWrittenPage(installDir, scriptPath, 'runtime_error.ll', pageDir);

const session = await openPage(pageDir);
const messages = [];
session.page.on('console', (message) => messages.push(message.text()));
const failures = [];
try {
  await session.page.goto(session.url);
  await session.page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, { timeout: 20000 });
  await new Promise((done) => setTimeout(done, 500));
  const shown = messages.filter((text) => text.includes('frame failed')).length;
  if (shown !== 1) failures.push(`the error message was shown ${shown} times`);
  if (session.errors.length) failures.push(`console errors: ${session.errors.join(' | ')}`);
} finally {
  await session.close();
}
for (const failure of failures) console.error(failure);
console.log(`${failures.length ? 0 : 1} passed, ${failures.length ? 1 : 0} failed`);
process.exit(failures.length ? 1 : 0);
