// Texts of any length cross between the page and the module, and texts are
// what the program wrote: a 1 MB HTTP reply lands whole in its named text
// and a JSON value is read out of it every frame; a long text goes through
// local storage, the clipboard and a text field; a widget's "\n" draws two
// lines and a title's \" a quote; a state never set reads as the default the
// program gives.
//
// Usage: node long_texts_page_test.mjs COMPILER WORK_DIR
import { resolve } from 'node:path';
import { nextFrames } from './browser.mjs';
import { checkProgramPage, namedText, recordDrawnTexts, reportAndExit, startLocalServer } from './program_page.mjs';

const RECORDS = 4000;
// A reply of about a megabyte; the runtime re-indents JSON as pages show it.
const reply = JSON.stringify({
  items: Array.from({ length: RECORDS }, (_, i) => ({ name: `பெயர்${i}`, note: 'x'.repeat(200) })),
});

// Storage gets a text of 2^17 letters, doubled in the logic section; the box
// copies the reply to the clipboard when pressed.
const program = (api) => `வலைதளம் a(
    தலைமை(
        இணைய_தலைப்பு: "சொல் \\"வணக்கம்\\""
        பின்னணி: "#203040"
    )
    குமரி(
        நெடுவரிசை(இடைவெளி: 10)(
            உரை("மேல்வரி\\nகீழ்வரி")
            உரை(சரம்(நிலை_பெறு("c", 5)))
            உரை(json_get(நிலை_பெறு_சரம்("reply"), "items[${RECORDS - 1}].name"))
            உரைபெட்டி(பெயர்: "typed")
            பெட்டி(அகலம்: 200 உயரம்: 60 பின்னணி: "#224466" அழுத்தினால்: நகலெடுத்து())
        )
    )
    வரையறை(
        செயல் நகலெடுத்து():
            நகலெடு(நிலை_பெறு_சரம்("reply"))
        நீண்ட = "அ"
        ஒவ்வொன்றாக i இல் வரம்பு(17):
            நீண்ட = நீண்ட கூட்டு நீண்ட
        உள்ளூர்_சேமி("long", நீண்ட)
        நிலை_அமை("stored", உள்ளூர்_படி("long", ""))
        fetch_get(url: "${api}/big", key: "reply", status_key: "status")
    )
)
`;

async function check(page) {
  const failures = [];
  const expect = (what, seen, wanted) => {
    if (seen !== wanted) failures.push(`${what}: ${JSON.stringify(seen).slice(0, 200)}, wanted ${JSON.stringify(wanted)}`);
  };
  await page.browser().defaultBrowserContext().overridePermissions(new URL(page.url()).origin,
    ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  expect('title', await page.title(), 'சொல் "வணக்கம்"');
  expect('long text through storage', (await namedText(page, 'stored')).length, 1 << 17);

  await page.waitForFunction(() => Module.ccall('zelvo_ui_get_named_str', 'string', ['string', 'string'],
    ['status', '']) !== '', { timeout: 15000 });
  const body = await namedText(page, 'reply');
  if (body.length < 1000000) failures.push(`the reply holds ${body.length} characters`);
  else expect('records in the reply', JSON.parse(body).items.length, RECORDS);
  expect('reply status', await namedText(page, 'status'), '200 சரி (OK)');

  await page.evaluate(() => window.zelvoDrawn.clear());
  await nextFrames(page, 3);
  const drawn = await page.evaluate(() => [...window.zelvoDrawn]);
  for (const line of ['மேல்வரி', 'கீழ்வரி', '5', `பெயர்${RECORDS - 1}`])
    if (!drawn.includes(line)) failures.push(`"${line}" is not among the drawn texts ${JSON.stringify(drawn)}`);
  if (drawn.some((text) => text.includes('\\'))) failures.push('a backslash was drawn');

  // A long text typed into the field reaches its named text whole.
  const typed = 'க'.repeat(50000);
  await page.evaluate((text) => {
    const field = document.getElementById('zelvo_input_typed');
    field.value = text;
    field.dispatchEvent(new Event('input'));
  }, typed);
  expect('typed text arrived whole', (await namedText(page, 'typed')) === typed, true);

  // The box lies below the texts and the field; the reply goes to the
  // clipboard whole.
  const box = await page.evaluate(() => {
    const field = document.getElementById('zelvo_input_typed').getBoundingClientRect();
    return { x: field.left + 100, y: field.bottom + 40 };
  });
  await page.mouse.click(box.x, box.y);
  await nextFrames(page, 3);
  const copied = await page.evaluate(() => navigator.clipboard.readText()).catch((error) => `<${error}>`);
  expect('clipboard holds the reply', copied === body, true);
  return failures;
}

const [compiler, workDir] = process.argv.slice(2).map((path) => resolve(path));
const api = await startLocalServer((request, response) => {
  response.writeHead(200, { 'Content-Type': 'application/json' });
  response.end(reply);
});
let failures;
try {
  failures = await checkProgramPage(compiler, workDir, program(api.url), check, { prepare: recordDrawnTexts });
} finally {
  await api.close();
}
reportAndExit(failures);
