// `ஸெவோ -b` of a web program with an image asset, as a user runs it: the
// progress lines and "வெற்றி!", the output folder with its page, script,
// module and asset package, and the page in headless chromium with the
// header's title and background, the asset unpacked into the module's file
// system and its copy served beside the page, and an image widget drawing it.
//
// Usage: node web_build_page_test.mjs COMPILER WORK_DIR
import { spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { openPage, waitForFrames } from './browser.mjs';
import { decodePng } from './png.mjs';
import { colourAt } from './pixel_checks.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [compiler, workDir] = process.argv.slice(2).map((path) => resolve(path));
// A folder name a shell would act on must build normally and run nothing.
const project = `${workDir}/demo"$(touch pwned)\`touch pwned2\``;
rmSync(workDir, { recursive: true, force: true });
mkdirSync(`${project}/assets/images`, { recursive: true });
copyFileSync(`${here}/fixtures/crimson_square.png`, `${project}/assets/images/logo.png`);
writeFileSync(`${project}/app.ஸெல்வோ`, `வலைதளம் a(
    தலைமை(
        இணைய_தலைப்பு: "வலைப் பக்கம்"
        பின்னணி: நிறம்.நீலம்
        பின்னணிபடம்: "assets/images/logo.png"
    )
    குமரி(
        படம்(பாதை: "assets/images/logo.png" அகலம்: 64 உயரம்: 64)
    )
    வரையறை(
        எண் = 1
    )
)
`);

const failures = [];
const run = spawnSync(compiler, ['-b', 'app.ஸெல்வோ'], { cwd: project, encoding: 'utf8' });
if (run.status !== 0) failures.push(`status ${run.status}: ${run.stdout} ${run.stderr}`);
for (const line of ['📦 ஊடகக் கோப்புகள் அனைத்தும் இணைக்கப்படுகிறது...', '🌍 நவீன வலைத்தளம்', 'வெற்றி!\n'])
  if (!run.stdout.includes(line)) failures.push(`no "${line}" in ${run.stdout}`);
const out = `${project}/வெளியீடு`;
for (const file of ['index.html', 'index.js', 'index.wasm', 'index.data', 'logo.png', 'assets/images/logo.png'])
  if (!existsSync(`${out}/${file}`)) failures.push(`no ${file}`);
for (const file of ['pwned', 'pwned2'])
  if (existsSync(`${project}/${file}`) || existsSync(`${workDir}/${file}`)) failures.push(`a shell ran: ${file}`);

if (!failures.length) {
  const asset = [...readFileSync(`${project}/assets/images/logo.png`)];
  const session = await openPage(out);
  // The page polls /version, which only the development server answers, and
  // asks for its default icon; neither is this test's concern.
  const loadErrors = [];
  session.page.on('console', (message) => {
    const url = message.location()?.url || '';
    if (message.type() === 'error' && !/\/(version|file-icon\.png)$/.test(url)) loadErrors.push(message.text());
  });
  try {
    await session.page.goto(session.url);
    await waitForFrames(session.page);
    const title = await session.page.title();
    if (title !== 'வலைப் பக்கம்') failures.push(`title is "${title}"`);
    const unpacked = await session.page.evaluate(() =>
      ['/assets/images/logo.png', '/logo.png'].map((name) => Array.from(Module.FS.readFile(name))));
    for (const bytes of unpacked)
      if (JSON.stringify(bytes) !== JSON.stringify(asset)) failures.push('the packed asset differs in the page');
    const served = await session.page.evaluate(async () =>
      Array.from(new Uint8Array(await (await fetch('assets/images/logo.png')).arrayBuffer())));
    if (JSON.stringify(served) !== JSON.stringify(asset)) failures.push('the copied asset differs');
    // A colour name reaches the page's CSS as its #RRGGBB value.
    const html = await session.page.evaluate(async () => (await fetch('index.html')).text());
    if (!html.includes('--app-bg: #0000FF;')) failures.push('the page does not carry the header colour as #0000FF');
    // The canvas shows the background the runtime was started with.
    const shown = await session.page.evaluate(() =>
      getComputedStyle(document.documentElement).getPropertyValue('--app-bg').trim());
    // Widgets draw pictures from the served copy by path; the package holds
    // the same picture for the module. Both decode to the square's pixels.
    await session.page.evaluate(async () => {
      const place = (source, left) => {
        const canvas = document.createElement('canvas');
        canvas.width = 64;
        canvas.height = 64;
        canvas.style.cssText = `position: fixed; left: ${left}px; top: 100px; z-index: 9`;
        canvas.getContext('2d').drawImage(source, 0, 0, 64, 64);
        document.body.appendChild(canvas);
      };
      const served = new Image();
      served.src = 'logo.png';
      await served.decode();
      place(served, 100);
      place(await createImageBitmap(new Blob([Module.FS.readFile('/assets/images/logo.png')])), 300);
    });
    const image = decodePng(Buffer.from(await session.page.screenshot()));
    failures.push(colourAt(image, [640, 360], shown), colourAt(image, [130, 130], '#E11D48'),
      colourAt(image, [330, 130], '#E11D48'));
    // The program's own image widget draws the same picture at the page's corner.
    failures.push(colourAt(image, [32, 32], '#E11D48'));
    const pageErrors = session.errors.filter((text) => !text.startsWith('Failed to load resource'));
    if (pageErrors.length || loadErrors.length)
      failures.push(`console errors: ${[...pageErrors, ...loadErrors].join(' | ')}`);
  } finally {
    await session.close();
  }
}
for (const failure of failures.filter(Boolean)) console.error(failure);
const failed = failures.some(Boolean);
console.log(`${failed ? 0 : 1} passed, ${failed ? 1 : 0} failed`);
process.exit(failed ? 1 : 0);
