// A web program built by ஸெவோ as a user builds it and opened in headless
// chromium: its header's title and background, a box with its fill and a
// Tamil text inside it on the screenshot, and no error on the console.
//
// Usage: node web_program_test.mjs COMPILER WORK_DIR
import { spawnSync } from 'node:child_process';
import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { openPage, waitForFrames } from './browser.mjs';
import { decodePng } from './png.mjs';
import { colourAt, countColour } from './pixel_checks.mjs';

const [compiler, workDir] = process.argv.slice(2).map((path) => resolve(path));
rmSync(workDir, { recursive: true, force: true });
mkdirSync(workDir, { recursive: true });
writeFileSync(`${workDir}/app.ஸெல்வோ`, `வலைதளம் a(
    தலைமை(
        இணைய_தலைப்பு: "தமிழ் பக்கம்"
        பின்னணி: "#102030"
    )
    குமரி(
        பெட்டி(அகலம்: 400 உயரம்: 160 பெட்டி_பாணி(பெட்டிபின்னணி: "#3B82F6" வளைவு: 8)
            உரை("வணக்கம் உலகம்" உரைபாணி(நிறம்: "#FFFFFF" அளவு: 32))
        )
    )
    வரையறை(
        எண் = 1
    )
)
`);

const failures = [];
const build = spawnSync(compiler, ['-b', 'app.ஸெல்வோ'], { cwd: workDir, encoding: 'utf8' });
if (build.status !== 0) failures.push(`build status ${build.status}: ${build.stdout} ${build.stderr}`);

if (!failures.length) {
  const session = await openPage(`${workDir}/வெளியீடு`);
  try {
    await session.page.goto(session.url);
    await waitForFrames(session.page);
    const image = decodePng(Buffer.from(await session.page.screenshot({ path: `${workDir}/screenshot.png` })));
    const title = await session.page.title();
    if (title !== 'தமிழ் பக்கம்') failures.push(`title is "${title}"`);
    failures.push(colourAt(image, [1200, 680], '#102030'));
    const box = countColour(image, '#3B82F6');
    if (box < 400 * 160 * 0.6) failures.push(`${box} pixels of the box's fill`);
    const text = countColour(image, '#FFFFFF', 40);
    if (text < 300) failures.push(`${text} pixels of the text's colour`);
    // The page polls the development server's build number, which a plain
    // server does not answer; that is not the program's error.
    const errors = session.errors.filter((e) => !/404/.test(e));
    if (errors.length) failures.push(`console errors: ${errors.join(' | ')}`);
  } finally {
    await session.close();
  }
}
for (const failure of failures.filter(Boolean)) console.error(failure);
const failed = failures.filter(Boolean).length ? 1 : 0;
console.log(`${1 - failed} passed, ${failed} failed`);
process.exit(failed);
