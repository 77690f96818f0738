// A web program built by `ஸெவோ -b` in a fresh folder and looked at in the
// browser: the steps shared by the tests that start from a program's source.
import { spawnSync } from 'node:child_process';
import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { openPage, waitForFrames } from './browser.mjs';
import { decodePng } from './png.mjs';

// A web application with a header colour; `page` is the whole of its page.
export const webProgram = (background, page) => `வலைதளம் a(
    தலைமை(
        பின்னணி: "${background}"
    )
    குமரி(
        ${page}
    )
    வரையறை(
        எண் = 1
    )
)
`;

export async function shot(page) {
  return decodePng(Buffer.from(await page.screenshot()));
}

// Builds `source` in a fresh `workDir`, opens its page once the first frames
// are drawn and runs `check(page)`. Returns the check's findings (null for a
// pass) with the build's failure or the page's errors.
export async function checkProgramPage(compiler, workDir, source, check) {
  rmSync(workDir, { recursive: true, force: true });
  mkdirSync(workDir, { recursive: true });
  writeFileSync(`${workDir}/app.ஸெல்வோ`, source);
  const run = spawnSync(compiler, ['-b', 'app.ஸெல்வோ'], { cwd: workDir, encoding: 'utf8' });
  if (run.status !== 0) return [`status ${run.status}: ${run.stdout} ${run.stderr}`];
  const session = await openPage(`${workDir}/வெளியீடு`);
  try {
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
