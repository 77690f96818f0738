// The browser builtins of a built program, as a user meets them: a press
// that sets a named text which the next frame draws, local storage kept
// across a reload, HTTP requests to a route of a local server (the query
// joined with "&", a 404 with its status text) and a JSON value read out of
// the response by its path, a link opened in a new tab, and a `javascript:`
// address that never runs.
//
// Usage: node web_builtins_page_test.mjs COMPILER WORK_DIR
import { spawnSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { openPage, waitForFrames } from './browser.mjs';

const NOT_FOUND = '404 முகவரி இல்லை (Not Found)';
const OK = '200 சரி (OK)';

// The route the program calls: it answers with what it was asked.
function startApi() {
  const seen = [];
  const server = createServer((request, response) => {
    const cors = { 'Access-Control-Allow-Origin': '*', 'Access-Control-Allow-Headers': '*',
      'Access-Control-Allow-Methods': 'GET, POST, PUT, PATCH, DELETE' };
    if (request.method === 'OPTIONS') {
      response.writeHead(204, cors);
      response.end();
      return;
    }
    let body = '';
    request.on('data', (chunk) => { body += chunk; });
    request.on('end', () => {
      seen.push({ method: request.method, url: request.url, body, auth: request.headers.authorization || '' });
      if (request.url.startsWith('/item')) {
        response.writeHead(200, { ...cors, 'Content-Type': 'application/json' });
        response.end(JSON.stringify({ query: request.url, items: [{ name: 'மதிப்பு' }, { name: 'இரண்டு' }] }));
      } else {
        response.writeHead(404, { ...cors, 'Content-Type': 'text/plain; charset=utf-8' });
        response.end('இல்லை');
      }
    });
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done({ server, seen })));
}

const program = (api) => `வலைதளம் a(
    தலைமை(
        இணைய_தலைப்பு: "உலாவிச் செயல்கள்"
    )
    குமரி(
        பெட்டி(
            அகலம்: 600 உயரம்: 300 பின்னணி: "#224466" அழுத்தினால்: அழுத்து()
            உரை(நிலை_பெறு_சரம்("press", "காத்திருக்கிறது"))
            உரை(json_get(நிலை_பெறு_சரம்("getbody"), "items[1].name"))
        )
    )
    வரையறை(
        செயல் அழுத்து():
            நிலை_அமை("press", "அழுத்தப்பட்டது")
            இணைப்பு_திற("/opened.html?from=press", மெய்)
            வலை_திற("javascript:window.zelvoRan=1", பொய்)
        நிலை_அமை("before", உள்ளூர்_படி("kept", "இல்லை"))
        உள்ளூர்_சேமி("kept", "உள்ளது")
        நிலை_அமை("has", உள்ளூர்_உள்ளதா("kept"))
        நிலை_அமை("sum", கணி("2+3*4"))
${TEXT_POSITIONS}
        fetch_get(url: "${api}/item?a=1", params: "b=2", key: "getbody", status_key: "getstatus")
        வலை_அனுப்பு("${api}/missing", "{}", "postbody", "poststatus")
    )
)
`;

// Length, find, substring and join of a Tamil text: the page keeps what the
// native road prints for the same lines.
const TEXT_LINES = [['length', 'நீளம்(உ)'], ['find', 'தேடு(உ, "உலகம்")'], ['part', 'பகுதி(உ, தேடு(உ, "உலகம்"))'],
  ['prefix', 'பகுதி(உ, 0, 4) கூட்டு "|" கூட்டு நீளம்("aஅb")']];
const TEXT_POSITIONS = ['        உ = "வணக்கம் உலகம்"',
  ...TEXT_LINES.map(([key, expression]) => `        நிலை_அமை("${key}", ${expression})`)].join('\n');
const nativeTexts = (workDir) => {
  const lines = ['உ = "வணக்கம் உலகம்"', ...TEXT_LINES.map(([, expression]) => `அச்சிடு(${expression})`)];
  writeFileSync(`${workDir}/native.ஸெல்வோ`, lines.join('\n') + '\n');
  const run = spawnSync(compiler, ['-b', 'native.ஸெல்வோ', '-o', 'native'], { cwd: workDir, encoding: 'utf8' });
  if (run.status !== 0) return [`native build status ${run.status}`];
  return spawnSync(`${workDir}/native`, [], { encoding: 'utf8' }).stdout.split('\n').slice(0, TEXT_LINES.length);
};

const failures = [];
const check = (what, seen, wanted) => { if (seen !== wanted) failures.push(`${what}: ${JSON.stringify(seen)}, wanted ${JSON.stringify(wanted)}`); };

const [compiler, workDir] = process.argv.slice(2).map((path) => resolve(path));
rmSync(workDir, { recursive: true, force: true });
mkdirSync(workDir, { recursive: true });
const { server: api, seen: requests } = await startApi();
try {
  writeFileSync(`${workDir}/app.ஸெல்வோ`, program(`http://127.0.0.1:${api.address().port}`));
  const run = spawnSync(compiler, ['-b', 'app.ஸெல்வோ'], { cwd: workDir, encoding: 'utf8' });
  if (run.status !== 0) failures.push(`status ${run.status}: ${run.stdout} ${run.stderr}`);
  writeFileSync(`${workDir}/வெளியீடு/opened.html`, '<!doctype html><title>opened</title>');

  if (!failures.length) {
    const session = await openPage(`${workDir}/வெளியீடு`);
    const { page } = session;
    try {
      // Every text the page draws, frame by frame.
      await page.evaluateOnNewDocument(() => {
        window.zelvoDrawn = [];
        const fill = CanvasRenderingContext2D.prototype.fillText;
        CanvasRenderingContext2D.prototype.fillText = function (text, ...rest) {
          window.zelvoDrawn.push(String(text));
          if (window.zelvoDrawn.length > 200) window.zelvoDrawn.shift();
          return fill.call(this, text, ...rest);
        };
      });
      const named = (key) => page.evaluate((k) => Module.ccall('zelvo_ui_get_named_str', 'string',
        ['string', 'string'], [k, '<unset>']), key);
      // The texts drawn from now on, once `wanted` is among them or 5 s have passed.
      const drawnSince = async (wanted) => {
        await page.evaluate(() => { window.zelvoDrawn = []; });
        await page.waitForFunction((w) => window.zelvoDrawn.includes(w), { timeout: 5000 }, wanted).catch(() => {});
        return page.evaluate(() => window.zelvoDrawn);
      };

      await page.goto(session.url);
      await waitForFrames(page);
      check('stored value on the first load', await named('before'), 'இல்லை');
      check('storage test after a set', await named('has'), '1');
      check('arithmetic text', (await named('sum')).replace(/\.0+$/, ''), '14');
      const native = nativeTexts(workDir);
      check('native text positions', native.join(' '), '13 8 உலகம் வணக்|3');
      for (const [at, [key]] of TEXT_LINES.entries()) check(`page text ${key}`, await named(key), native[at]);
      await page.waitForFunction(() => Module.ccall('zelvo_ui_get_named_str', 'string', ['string', 'string'],
        ['poststatus', '']) !== '' && Module.ccall('zelvo_ui_get_named_str', 'string', ['string', 'string'],
        ['getstatus', '']) !== '', { timeout: 10000 });
      check('GET status', await named('getstatus'), OK);
      const getBody = JSON.parse(await named('getbody'));
      check('GET query joined with &', getBody.query, '/item?a=1&b=2');
      check('POST status', await named('poststatus'), NOT_FOUND);
      check('POST body', await named('postbody'), 'இல்லை');
      const post = requests.find((r) => r.method === 'POST');
      check('POST sent its body', post && post.body, '{}');

      // Press: the next frames draw the new state; the link opens in a new tab.
      const before = await drawnSince('இரண்டு');
      if (!before.includes('காத்திருக்கிறது')) failures.push('the waiting text is not drawn');
      if (!before.includes('இரண்டு')) failures.push(`no JSON value by its path among ${JSON.stringify(before)}`);
      const opened = new Promise((done) => session.page.browser().once('targetcreated', (t) => done(t.url())));
      await page.mouse.click(100, 100);
      const openedUrl = await Promise.race([opened, new Promise((done) => setTimeout(() => done('<none>'), 5000))]);
      if (!openedUrl.endsWith('/opened.html?from=press')) failures.push(`opened ${openedUrl}`);
      await page.bringToFront();
      const drawn = await drawnSince('அழுத்தப்பட்டது');
      if (!drawn.includes('அழுத்தப்பட்டது')) failures.push(`after the press the frame drew ${JSON.stringify(drawn)}`);
      check('javascript: address ran', await page.evaluate(() => window.zelvoRan), undefined);
      check('page still here', await page.evaluate(() => location.pathname), '/index.html');

      // Local storage outlives the page.
      await page.reload();
      await waitForFrames(page);
      check('stored value after a reload', await named('before'), 'உள்ளது');

      const pageErrors = session.errors.filter((text) => !text.startsWith('Failed to load resource') &&
        !text.includes('[ஸெல்வோ URL திறத்தல் பிழை]'));
      if (pageErrors.length) failures.push(`page errors: ${pageErrors.join(' | ')}`);
    } catch (error) {
      failures.push(`page test stopped: ${error.stack}`);
    } finally {
      await session.close();
    }
  }
} finally {
  await new Promise((done) => api.close(done));
}

if (failures.length) {
  console.error(failures.join('\n'));
  process.exit(1);
}
console.log('browser builtins work in the page');
