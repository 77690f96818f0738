// Serve mode with a real browser: the compiler builds and serves a web
// program, chromium opens it, the source is saved with a new title, and the
// open page must reload itself and show it. The compiler is stopped with
// SIGTERM and must end with status 0.
//
// Usage: node live_reload_test.mjs COMPILER
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';

const compiler = resolve(process.argv[2]);
const program = (title) => `வலைதளம் சோதனை(
    தலைமை(
        இணைய_தலைப்பு: "${title}"
    )
    குமரி(
    )
    வரையறை(
        எண் = 1
    )
)
`;

const folder = mkdtempSync(join(tmpdir(), 'zelvo-live-reload-'));
const source = join(folder, 'app.ஸெல்வோ');
writeFileSync(source, program('முதல் பதிப்பு'));

// No display: serve mode must not start a browser of its own.
const env = { ...process.env };
delete env.DISPLAY;
delete env.WAYLAND_DISPLAY;
const served = spawn(compiler, ['app.ஸெல்வோ'], { cwd: folder, env, stdio: ['ignore', 'pipe', 'pipe'] });
let output = '';
served.stdout.on('data', (chunk) => { output += chunk; });
served.stderr.on('data', (chunk) => { output += chunk; });
const ended = new Promise((resolve) => served.on('exit', (code, signal) => resolve(signal ?? code)));

function waitForOutput(pattern, limit = 30000) {
  return new Promise((resolve, reject) => {
    const started = Date.now();
    const look = () => {
      const found = output.match(pattern);
      if (found) return resolve(found);
      if (Date.now() - started > limit) return reject(new Error(`never saw ${pattern}:\n${output}`));
      setTimeout(look, 50);
    };
    look();
  });
}

const profile = mkdtempSync(join(tmpdir(), 'zelvo-chromium-'));
let browser;
let failure = null;
try {
  const [, port] = await waitForOutput(/http:\/\/localhost:(\d+)\//);
  browser = await puppeteer.launch({
    executablePath: process.env.ZELVO_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run'],
  });
  const page = await browser.newPage();
  await page.goto(`http://127.0.0.1:${port}/`);
  await page.waitForFunction(() => document.title === 'முதல் பதிப்பு', { timeout: 20000 });

  writeFileSync(source, program('இரண்டாம் பதிப்பு'));
  await waitForOutput(/\[வெற்றி\]/);
  // The page polls /version and reloads itself when the number rises.
  await page.waitForFunction(() => document.title === 'இரண்டாம் பதிப்பு', { timeout: 20000 });
} catch (error) {
  failure = error;
} finally {
  if (browser) await browser.close().catch(() => {});
  served.kill('SIGTERM');
  // A server that ignored the signal is not left behind.
  const stubborn = setTimeout(() => served.kill('SIGKILL'), 10000);
  const status = await ended;
  clearTimeout(stubborn);
  rmSync(profile, { recursive: true, force: true });
  rmSync(folder, { recursive: true, force: true });
  if (!failure && status !== 0) failure = new Error(`SIGTERM ended serve mode with ${status}`);
}
if (failure) {
  console.error(`FAIL: ${failure.message}\n--- serve mode said:\n${output}`);
  process.exit(1);
}
console.log('ok');
