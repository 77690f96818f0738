// A page in steady use keeps its memory flat: every frame joins a text to a
// 1 MiB named text, shows a joined text and numbers written out, and presses
// set named state and fetch a reply. What frames allocate goes with them, so
// after a warm-up neither the module's memory nor the top of its heap moves.
//
// Usage: node page_memory_page_test.mjs COMPILER WORK_DIR   (ZELVO_MEMORY_SECONDS: how long, 20 by default)
import { resolve } from 'node:path';
import { checkProgramPage, namedText, recordDrawnTexts, reportAndExit, startLocalServer } from './program_page.mjs';

const SECONDS = Number(process.env.ZELVO_MEMORY_SECONDS || 20);
const BIG = 1 << 20;
// A leak of a few bytes a frame moves the heap's top by more than this over
// the run; the page's steady churn does not.
const SLACK = 64 << 10;

const numbers = Array.from({ length: 8 }, (_, i) => `            உரை(சரம்(நிலை_பெறு("n", ${i})))`).join('\n');
const program = (api) => `வலைதளம் a(
    தலைமை(
        பின்னணி: "#203040"
    )
    குமரி(
        நெடுவரிசை(இடைவெளி: 4)(
            பெட்டி(அகலம்: 200 உயரம்: 60 பின்னணி: "#224466" அழுத்தினால்: அழுத்து())
            உரை(இணைத்த())
            உரை(சரம்(நீளம்(நிலை_பெறு_சரம்("big") கூட்டு "!")))
            உரை(json_get(நிலை_பெறு_சரம்("reply", "{}"), "reply"))
${numbers}
        )
    )
    வரையறை(
        செயல் இணைத்த():
            திரும்பு "எண்ணிக்கை: " கூட்டு நிலை_பெறு_சரம்("c", "0")
        செயல் அழுத்து():
            நிலை_அமை("n", நிலை_பெறு("n", 0) கூட்டு 1)
            நிலை_அமை("m", சரம்(நிலை_பெறு("n", 0)))
            fetch_get(url: "${api}/count", key: "reply", status_key: "status")
        பெரிய = "a"
        ஒவ்வொன்றாக i இல் வரம்பு(20):
            பெரிய = பெரிய கூட்டு பெரிய
        நிலை_அமை("big", பெரிய)
        நீண்ட = "0123456789"
        ஒவ்வொன்றாக i இல் வரம்பு(7):
            நீண்ட = நீண்ட கூட்டு நீண்ட
        நிலை_அமை("c", நீண்ட)
    )
)
`;

// The module's memory and the top of its heap: a block too large for any
// free piece comes from the top, and goes straight back.
const measure = (page) => page.evaluate(() => {
  const probe = _malloc(8 << 20);
  _free(probe);
  return { memory: HEAP8.buffer.byteLength, top: probe, frames: window.zelvoFrames };
});

const pause = (ms) => new Promise((done) => setTimeout(done, ms));

async function countFrames(page) {
  await recordDrawnTexts(page);
  await page.evaluateOnNewDocument(() => {
    window.zelvoFrames = 0;
    const next = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => next((time) => { window.zelvoFrames++; callback(time); });
  });
}

async function check(page) {
  const failures = [];
  const press = async () => {
    await page.mouse.click(100, 30);
    await pause(500);
  };
  for (let i = 0; i < 4; i++) await press();
  const before = await measure(page);
  const started = Date.now();
  while (Date.now() - started < SECONDS * 1000) await press();
  const after = await measure(page);
  const frames = after.frames - before.frames;
  console.log(`${frames} frames in ${SECONDS} s: memory ${before.memory} -> ${after.memory} bytes, ` +
    `heap top ${before.top} -> ${after.top}`);
  if (frames < 100) failures.push(`only ${frames} frames ran`);
  if (after.memory !== before.memory) failures.push(`memory grew from ${before.memory} to ${after.memory}`);
  if (after.top - before.top > SLACK) failures.push(`the heap's top rose by ${after.top - before.top} bytes`);

  const drawn = await page.evaluate(() => [...window.zelvoDrawn]);
  if (!drawn.includes(String(BIG + 1))) failures.push('the text joined to the 1 MiB text was not measured');
  // The joined text is wider than the page: it wraps after its label.
  if (!drawn.some((text) => text.startsWith('எண்ணிக்கை:')) || !drawn.some((text) => text.startsWith('0123456789')))
    failures.push('the joined text is not drawn');
  const presses = Number(await namedText(page, 'm'));
  if (!(presses >= SECONDS)) failures.push(`only ${presses} presses counted`);
  if (!drawn.includes(String(presses))) failures.push(`the press count ${presses} is not drawn`);
  return failures;
}

const [compiler, workDir] = process.argv.slice(2).map((path) => resolve(path));
let replies = 0;
const api = await startLocalServer((request, response) => {
  response.writeHead(200, { 'Content-Type': 'application/json' });
  response.end(JSON.stringify({ reply: ++replies, pad: 'x'.repeat(300) }));
});
let failures;
try {
  failures = await checkProgramPage(compiler, workDir, program(api.url), check, { prepare: countFrames });
} finally {
  await api.close();
}
reportAndExit(failures);
