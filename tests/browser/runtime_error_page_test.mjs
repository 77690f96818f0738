// A frame that cannot go on ends the program: its message reaches the
// console once, not once per frame, and the frame loop stops. A run-time
// error says so in the console; memory that runs out says so over the
// canvas too.
//
// Usage: node runtime_error_page_test.mjs INSTALL_DIR RUNTIME_SCRIPT WORK_DIR [runtime_error|out_of_memory]
import { openPage } from './browser.mjs';
import { buildHandWrittenPage } from './hand_written_page.mjs';

const OUT_OF_MEMORY = '🚨 நினைவகம் போதவில்லை (Out of Memory)!';

const SCENARIOS = {
  async runtime_error(session, messages) {
    const failures = [];
    const shown = messages.filter((text) => text.includes('frame failed')).length;
    if (shown !== 1) failures.push(`the error message was shown ${shown} times`);
    if (session.errors.length) failures.push(`console errors: ${session.errors.join(' | ')}`);
    return failures;
  },

  async out_of_memory(session, messages) {
    const failures = [];
    const frames = messages.filter((text) => text === 'frame').length;
    if (frames !== 1) failures.push(`${frames} frames ran; the first should have been the last`);
    const said = messages.filter((text) => text.includes(OUT_OF_MEMORY)).length;
    if (said !== 1) failures.push(`the console said ${said} times that memory ran out`);
    const notice = await session.page.evaluate(() => {
      const box = document.getElementById('zelvo-out-of-memory');
      if (!box) return null;
      const r = box.getBoundingClientRect();
      const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
      return { text: box.textContent, visible: r.width > 100 && r.height > 20 && top === box };
    });
    if (!notice) failures.push('no notice over the canvas');
    else if (!notice.text.includes(OUT_OF_MEMORY) || !notice.visible)
      failures.push(`notice ${JSON.stringify(notice)}`);
    const others = session.errors.filter((text) => !text.includes(OUT_OF_MEMORY));
    if (others.length) failures.push(`console errors: ${others.join(' | ')}`);
    return failures;
  },
};

const [installDir, scriptPath, workDir, scenario = 'runtime_error'] = process.argv.slice(2);
const pageDir = `${workDir}/page`;
buildHandWrittenPage(installDir, scriptPath, `${scenario}.ll`, pageDir);

const session = await openPage(pageDir);
const messages = [];
session.page.on('console', (message) => messages.push(message.text()));
let failures = [];
try {
  await session.page.goto(session.url);
  await session.page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, { timeout: 20000 });
  await new Promise((done) => setTimeout(done, 500));
  failures = await SCENARIOS[scenario](session, messages);
} finally {
  await session.close();
}
for (const failure of failures) console.error(failure);
console.log(`${failures.length ? 0 : 1} passed, ${failures.length ? 1 : 0} failed`);
process.exit(failures.length ? 1 : 0);
