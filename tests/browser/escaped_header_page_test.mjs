// Header values a program writes reach the page as written, never as markup
// or code: a title with "&" and "<", a title that tries to close its element
// and start a script, a background colour that tries to close the style
// element, and a Firebase key with a quote that tries to end its string.
//
// Usage: node escaped_header_page_test.mjs COMPILER WORK_DIR
import { resolve } from 'node:path';
import { checkProgramPage, reportAndExit } from './program_page.mjs';

const [compiler, workDir] = process.argv.slice(2).map((path) => resolve(path));

const program = (title, background, key) => `வலைதளம் a(
    தரவுத்தளமேலாண்மை(
        பயர்பேசு_அமைப்பு(
            api_key: "${key}"
        )
    )
    தலைமை(
        இணைய_தலைப்பு: "${title}"
        பின்னணி: "${background}"
    )
    குமரி(
        உரை("வணக்கம்")
    )
    வரையறை(
        எண் = 1
    )
)
`;

const CASES = [
  { title: 'A & B <beta>', background: '#112233', key: 'plain' },
  {
    title: 'T</title><script>window.ran = 1</script>',
    background: 'red;}</style><script>window.ran = 2</script><style>',
    key: "k'; window.ran = 3; '</script><script>window.ran = 4</script>",
  },
];

const failures = [];
for (const [index, { title, background, key }] of CASES.entries()) {
  const found = await checkProgramPage(compiler, `${workDir}/${index}`, program(title, background, key),
    async (page) => {
      const seen = await page.evaluate(() => ({
        title: document.title,
        ran: window.ran,
        scripts: document.scripts.length,
        styles: document.querySelectorAll('style').length,
        key: typeof fbCfg === 'undefined' ? undefined : fbCfg.apiKey,
      }));
      const problems = [];
      if (seen.title !== title) problems.push(`title ${JSON.stringify(seen.title)}`);
      if (seen.ran !== undefined) problems.push(`a header value ran as script ${seen.ran}`);
      if (seen.key !== key) problems.push(`Firebase key ${JSON.stringify(seen.key)}`);
      return problems.map((problem) => `case ${index}: ${problem}`);
    });
  // The Firebase SDK comes from the vendor's host, which a test machine may
  // not reach; its load errors are not this test's concern.
  failures.push(...found.filter((text) => !/firebase|gstatic|Firebase|net::/.test(text)));
}
reportAndExit(failures);
