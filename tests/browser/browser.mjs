// Serves a page folder from 127.0.0.1 and opens it in Debian's headless
// chromium with a fresh profile; both are stopped by `close`.
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import puppeteer from 'puppeteer-core';

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png' };

function serve(folder) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    try {
      const body = readFileSync(join(folder, path === '/' ? 'index.html' : path));
      response.writeHead(200, { 'Content-Type': TYPES[extname(path)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export async function openPage(folder, { width = 1280, height = 720 } = {}) {
  const server = await serve(folder);
  const profile = mkdtempSync(join(tmpdir(), 'zelvo-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.ZELVO_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run', `--window-size=${width},${height}`],
  });
  const page = await browser.newPage();
  await page.setViewport({ width, height });
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  return {
    page, errors, url,
    async close() {
      await browser.close().catch(() => {});
      await new Promise((resolve) => server.close(resolve));
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Waits for `count` more browser frames.
export function nextFrames(page, count = 3) {
  return page.evaluate((n) => new Promise((done) => {
    let left = n;
    const next = () => (--left > 0 ? requestAnimationFrame(next) : done());
    requestAnimationFrame(next);
  }), count);
}

// Waits until main has run and a few frames have been drawn.
export async function waitForFrames(page) {
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, { timeout: 20000 });
  await page.evaluate(() => document.fonts.ready);
  await nextFrames(page, 5);
}
