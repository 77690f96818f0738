#!/usr/bin/env python3
"""Adjusts the runtime script that emcc produced for the page link.

Usage: adjust_runtime_script.py RAW.js ADJUSTED.js

The page link is not emcc's own: our runtime supplies the stack functions
and C-library exports under other names, snippets are compiled from module
memory (their addresses differ between links), the exports are checked when
the module arrives, and a program that ends stops its frame loop. Every
change must apply exactly once, or the build stops.
"""
import re
import sys

REQUIRED_EXPORTS = [
    'main', 'malloc', 'free',
    'zelvo_ui_set_named_str', 'zelvo_ui_get_named_str', 'zelvo_ui_set_named_state',
    'zelvo_ui_get_named_state', 'zelvo_ui_toggle_named_state', 'zelvo_register_anchor',
    'zelvo_open_url', 'zelvo_scroll_to_anchor',
    '__getTypeName', 'fflush', 'strerror',
    'emscripten_stack_init', 'emscripten_stack_get_free', 'emscripten_stack_get_base',
    'emscripten_stack_get_end', 'emscripten_stack_get_current',
    '_emscripten_stack_alloc', '_emscripten_stack_restore',
    'zelvo_errno_location', 'zelvo_stdio_exit',
    '__wasm_call_ctors', 'memory', '__indirect_function_table',
]

PAGE_EXPORTS = [name for name in REQUIRED_EXPORTS if name.startswith('zelvo_ui_') or name in (
    'zelvo_register_anchor', 'zelvo_open_url', 'zelvo_scroll_to_anchor')]

SNIPPET_RUNNER = '''  function _emscripten_asm_const_int(code, sigPtr, argbuf) {
      var args = readAsmConstArgs(sigPtr, argbuf);
      if (!ASM_CONSTS.hasOwnProperty(code)) {
        // A snippet is compiled from its text in module memory, once.
        var params = args.map(function(_, i) { return '$' + i; });
        try {
          ASM_CONSTS[code] = Function.apply(null, params.concat([UTF8ToString(code)]));
        } catch (e) {
          console.error('EM_ASM compilation error for code at ' + code + ':', e);
          throw e;
        }
      }
      return ASM_CONSTS[code].apply(null, args);
    }
'''

ARGUMENT_READER = '''      while (ch = HEAPU8[sigPtr++]) {
        // i and p are 32-bit; d, f and j take two aligned slots.
        var wide = ch == 100 || ch == 102 || ch == 106;
        if (wide && (buf & 1)) buf++;
        if (ch == 106) readAsmConstArgsArray.push(HEAP64[buf >> 1]);
        else if (wide) readAsmConstArgsArray.push(HEAPF64[buf >> 1]);
        else readAsmConstArgsArray.push(HEAP32[buf]);
        buf += wide ? 2 : 1;
      }
'''

EXPORT_CHECK = '''
var ZELVO_REQUIRED_EXPORTS = %s;
var ZELVO_PAGE_EXPORTS = %s;
// Every export the script calls must be there, or the page would fail later
// and silently; the page-side ones are placed on Module for ccall.
function zelvoCheckExports(exports) {
  ZELVO_REQUIRED_EXPORTS.forEach(function(name) {
    if (!(name in exports)) abort('missing Wasm export: ' + name);
  });
  ZELVO_PAGE_EXPORTS.forEach(function(name) { Module['_' + name] = exports[name]; });
}

// A program that ends (a run-time error calls exit) stops its frames, so
// the message is shown once.
function zelvoStopFrames() {
  if (typeof Browser == 'object' && Browser.mainLoop) Browser.mainLoop.pause();
}
''' % (REQUIRED_EXPORTS, PAGE_EXPORTS)


def replace_once(text, old, new, what):
    count = text.count(old)
    if count != 1:
        sys.exit('adjust_runtime_script: %s: expected one match, found %d' % (what, count))
    return text.replace(old, new)


def replace_pattern(text, pattern, new, what):
    result, count = re.subn(pattern, lambda _: new, text, flags=re.S)
    if count != 1:
        sys.exit('adjust_runtime_script: %s: expected one match, found %d' % (what, count))
    return result


def adjust(text):
    text = replace_pattern(text, r'var ASM_CONSTS = \{\n.*?\n\};\n', 'var ASM_CONSTS = {};\n' + EXPORT_CHECK,
                           'snippet table')
    text = replace_pattern(text, r'  function _emscripten_asm_const_int\(code, sigPtr, argbuf\) \{\n.*?\n    \}\n',
                           SNIPPET_RUNNER, 'snippet runner')
    text = replace_pattern(text, r'      while \(ch = HEAPU8\[sigPtr\+\+\]\) \{\n.*?\n        \+\+buf;\n      \}\n',
                           ARGUMENT_READER, 'snippet arguments')
    text = replace_once(text, "    Module['asm'] = exports;\n",
                        "    Module['asm'] = exports;\n    zelvoCheckExports(exports);\n", 'export check')
    text = replace_once(text, '  function _exit(status) {\n',
                        '  function _exit(status) {\n      zelvoStopFrames();\n', 'exit')
    for old, new in (('stackSave', 'emscripten_stack_get_current'), ('stackRestore', '_emscripten_stack_restore'),
                     ('stackAlloc', '_emscripten_stack_alloc'), ('__errno_location', 'zelvo_errno_location'),
                     ('__stdio_exit', 'zelvo_stdio_exit')):
        text = replace_once(text, 'createExportWrapper("%s")' % old, 'createExportWrapper("%s")' % new, old)
    replace_once(text, '/* __ZELVO_ASSET_LOADER__ */\n', '/* __ZELVO_ASSET_LOADER__ */\n', 'asset loader marker')
    return text


def main():
    source, target = sys.argv[1:3]
    with open(source, encoding='utf-8') as handle:
        text = handle.read()
    with open(target, 'w', encoding='utf-8') as handle:
        handle.write(adjust(text))


if __name__ == '__main__':
    main()
