// Builds a page folder from a module written by hand in LLVM IR, as the web
// build would from generated code: LLVM 22's clang, the page link, the
// runtime script without assets, and a small page with the two canvases.
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, writeFileSync } from 'node:fs';
import { basename, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import { linkPage } from './web_link.mjs';
import { pageScript } from './runtime_script.mjs';

const here = dirname(fileURLToPath(import.meta.url));

export function buildHandWrittenPage(installDir, scriptPath, fixture, pageDir) {
  mkdirSync(pageDir, { recursive: true });
  const object = `${pageDir}/${basename(fixture, '.ll')}.o`;
  const compile = spawnSync(`${installDir}/கருவிகள்/llvm/bin/clang`,
    ['--target=wasm32-unknown-emscripten', '-fPIC', '-c', `${here}/fixtures/${fixture}`, '-o', object],
    { encoding: 'utf8' });
  if (compile.status !== 0) throw new Error(`clang failed: ${compile.stderr}`);
  const link = linkPage(installDir, object, `${pageDir}/index.wasm`);
  if (link.status !== 0) throw new Error(`page link failed: ${link.messages}`);
  writeFileSync(`${pageDir}/index.js`, pageScript(scriptPath));
  copyFileSync(`${here}/fixtures/page.html`, `${pageDir}/index.html`);
}
