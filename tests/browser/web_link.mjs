// The page link as the web build runs it: LLVM 22's wasm-ld from the
// installation folder, the fixed options, our three runtime objects and the
// Emscripten libraries under the names the link asks for.
import { spawnSync } from 'node:child_process';

export const LINK_OPTIONS = ('--allow-undefined --no-entry --strip-debug --export=emscripten_stack_get_end ' +
  '--export=emscripten_stack_get_free --export=emscripten_stack_get_base --export=emscripten_stack_get_current ' +
  '--export=emscripten_stack_init --export=_emscripten_stack_alloc --export=__wasm_call_ctors ' +
  '--export=_emscripten_stack_restore --export-if-defined=__start_em_asm --export-if-defined=__stop_em_asm ' +
  '--export-if-defined=__start_em_js --export-if-defined=__stop_em_js --export-if-defined=fflush ' +
  '--export-if-defined=strerror --export-table -z stack-size=65536 --initial-memory=16777216 --stack-first ' +
  '--export=main --export=malloc --export=free --export=__getTypeName --export=zelvo_ui_set_named_str ' +
  '--export=zelvo_ui_get_named_str --export=zelvo_ui_set_named_state --export=zelvo_ui_get_named_state ' +
  '--export=zelvo_ui_toggle_named_state --export=zelvo_register_anchor --export=zelvo_scroll_to_anchor ' +
  '--export=zelvo_open_url').split(' ');

export const LINK_LIBRARIES = ('-lembind-rtti -lGL-getprocaddr -lal -lhtml5 -lstubs-debug -lnoexit -lc-debug ' +
  '-ldlmalloc-debug -lclang_rt.builtins -lc++-debug-noexcept -lc++abi-debug-noexcept -lsockets').split(' ');

// Links `object` into `wasm`; returns wasm-ld's status and its messages.
export function linkPage(installDir, object, wasm) {
  const runtime = `${installDir}/திரட்டு`;
  const args = ['-o', wasm, ...LINK_OPTIONS, object, `${runtime}/web_impl.o`, `${runtime}/error_handler_web.o`,
    `${runtime}/nanovg_web.o`, `-L${installDir}/கருவிகள்/wasm/lib`, ...LINK_LIBRARIES];
  const run = spawnSync(`${installDir}/கருவிகள்/bin/wasm-ld`, args, { encoding: 'utf8' });
  return { status: run.status, messages: `${run.stdout || ''}${run.stderr || ''}${run.error || ''}` };
}
