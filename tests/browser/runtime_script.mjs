// What the runtime script supplies and requires, read from its text.
import { readFileSync } from 'node:fs';

export function readRuntimeScript(path) {
  const text = readFileSync(path, 'utf8');
  const imports = text.match(/\nvar asmLibraryArg = \{\n([\s\S]*?)\n\};\n/);
  const exports = text.match(/\nvar ZELVO_REQUIRED_EXPORTS = (\[[^\n]*\]);\n/);
  if (!imports || !exports) throw new Error(`${path}: no import object or export list`);
  return {
    text,
    supplied: new Set([...imports[1].matchAll(/^\s*"([^"]+)":/gm)].map((m) => m[1])),
    required: JSON.parse(exports[1].replaceAll("'", '"')),
  };
}

// The page's script: the runtime script with no asset loader at its marker.
export function pageScript(path) {
  return readFileSync(path, 'utf8').replace('/* __ZELVO_ASSET_LOADER__ */', '');
}
