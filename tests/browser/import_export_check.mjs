// Links a module that references every function generated web code may call
// with the page link, then checks that the runtime script supplies every
// import the module has and that the module has every export the script
// requires. A gap would give a blank page whose build reported success.
//
// Usage: node import_export_check.mjs INSTALL_DIR REFERENCES.o RUNTIME_SCRIPT WORK_DIR
import { mkdirSync, readFileSync } from 'node:fs';
import { linkPage } from './web_link.mjs';
import { readRuntimeScript } from './runtime_script.mjs';

const [installDir, references, scriptPath, workDir] = process.argv.slice(2);
mkdirSync(workDir, { recursive: true });
const wasm = `${workDir}/references.wasm`;
const failures = [];

const link = linkPage(installDir, references, wasm);
if (link.status !== 0) {
  console.error(link.messages);
  console.error('the page link failed');
  process.exit(1);
}
// A runtime function whose declaration differs from its definition becomes a
// trap; the C library's own mismatches are the code generator's to mend.
for (const [, name] of link.messages.matchAll(/signature mismatch: (\S+)/g)) {
  if (/^(zelvo_|nvg|glfw|emscripten_)/.test(name)) failures.push(`runtime signature mismatch: ${name}`);
  else console.warn(`warning: C library signature mismatch: ${name}`);
}

const script = readRuntimeScript(scriptPath);
const module = new WebAssembly.Module(readFileSync(wasm));
let imports = 0;
for (const entry of WebAssembly.Module.imports(module)) {
  if (entry.kind !== 'function') continue;
  imports++;
  if (!['env', 'wasi_snapshot_preview1'].includes(entry.module)) failures.push(`import from ${entry.module}`);
  else if (!script.supplied.has(entry.name)) failures.push(`import not supplied by the script: ${entry.name}`);
}
const exported = new Set(WebAssembly.Module.exports(module).map((e) => e.name));
for (const name of script.required) if (!exported.has(name)) failures.push(`missing Wasm export: ${name}`);

for (const failure of failures) console.error(failure);
console.log(`${imports} imports, ${script.required.length} required exports checked`);
console.log(`${failures.length ? 0 : 1} passed, ${failures.length ? 1 : 0} failed`);
process.exit(failures.length ? 1 : 0);
