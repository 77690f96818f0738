// A web program built by `ஸெவோ -b` in a fresh folder and looked at in the
// browser: the steps shared by the tests that start from a program's source.
import { spawnSync } from 'node:child_process';
import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { openPage, waitForFrames } from './browser.mjs';
import { decodePng } from './png.mjs';

// A web application with a header colour; `page` is the whole of its page.
export const webProgram = (background, page, logic = 'எண் = 1') => `வலைதளம் a(
    தலைமை(
        பின்னணி: "${background}"
    )
    குமரி(
        ${page}
    )
    வரையறை(
        ${logic}
    )
)
`;

export async function shot(page) {
  return decodePng(Buffer.from(await page.screenshot()));
}

// Builds `source` in a fresh `workDir`, opens its page once the first frames
// are drawn and runs `check(page)`. Returns the check's findings (null for a
// pass) with the build's failure or the page's errors. `prepare(page)` runs
// before the page is loaded.
export async function checkProgramPage(compiler, workDir, source, check, { prepare } = {}) {
  rmSync(workDir, { recursive: true, force: true });
  mkdirSync(workDir, { recursive: true });
  writeFileSync(`${workDir}/app.ஸெல்வோ`, source);
  const run = spawnSync(compiler, ['-b', 'app.ஸெல்வோ'], { cwd: workDir, encoding: 'utf8' });
  if (run.status !== 0) return [`status ${run.status}: ${run.stdout} ${run.stderr}`];
  const session = await openPage(`${workDir}/வெளியீடு`);
  try {
    if (prepare) await prepare(session.page);
    await session.page.goto(session.url);
    await waitForFrames(session.page);
    const failures = await check(session.page);
    if (process.env.ZELVO_KEEP_SHOT) writeFileSync(`${workDir}/last.png`, Buffer.from(await session.page.screenshot()));
    const pageErrors = session.errors.filter((text) => !/Failed to load resource/.test(text));
    if (pageErrors.length) failures.push(`page errors: ${pageErrors.join(' | ')}`);
    return failures;
  } finally {
    await session.close();
  }
}

// Prints the findings that are failures and ends the run with its status.
export function reportAndExit(failures) {
  for (const failure of failures.filter(Boolean)) console.error(failure);
  const failed = failures.some(Boolean);
  console.log(`${failed ? 0 : 1} passed, ${failed ? 1 : 0} failed`);
  process.exit(failed ? 1 : 0);
}

// A local server a program's requests go to, open to the page's origin;
// `url` is its address, `close()` stops it.
export async function startLocalServer(answer) {
  const server = createServer((request, response) => {
    response.setHeader('Access-Control-Allow-Origin', '*');
    answer(request, response);
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return { url: `http://127.0.0.1:${server.address().port}`, close: () => new Promise((done) => server.close(done)) };
}

// Every text the page draws from now on, kept in window.zelvoDrawn.
export async function recordDrawnTexts(page) {
  await page.evaluateOnNewDocument(() => {
    window.zelvoDrawn = new Set();
    const fill = CanvasRenderingContext2D.prototype.fillText;
    CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
      window.zelvoDrawn.add(String(text));
      return fill.call(this, text, ...rest);
    };
  });
}

// A named text of the running page.
export function namedText(page, key) {
  return page.evaluate((k) => Module.ccall('zelvo_ui_get_named_str', 'string', ['string', 'string'], [k, '']), key);
}
