#include "driver/web_build/link_command.h"

#include <sstream>

#include "driver/platform.h"

namespace {

// The module has no entry of its own; it exports what the runtime script
// calls, keeps undefined symbols as imports the script supplies, and puts a
// 64 KiB stack first in 16 MiB of memory.
const char* const LINK_OPTIONS =
    "--allow-undefined --no-entry --strip-debug --export=emscripten_stack_get_end "
    "--export=emscripten_stack_get_free --export=emscripten_stack_get_base --export=emscripten_stack_get_current "
    "--export=emscripten_stack_init --export=_emscripten_stack_alloc --export=__wasm_call_ctors "
    "--export=_emscripten_stack_restore --export-if-defined=__start_em_asm --export-if-defined=__stop_em_asm "
    "--export-if-defined=__start_em_js --export-if-defined=__stop_em_js --export-if-defined=fflush "
    "--export-if-defined=strerror --export-table -z stack-size=65536 --initial-memory=16777216 --stack-first "
    "--export=main --export=malloc --export=free --export=__getTypeName --export=zelvo_ui_set_named_str "
    "--export=zelvo_ui_get_named_str --export=zelvo_ui_set_named_state --export=zelvo_ui_get_named_state "
    "--export=zelvo_ui_toggle_named_state --export=zelvo_register_anchor --export=zelvo_scroll_to_anchor "
    "--export=zelvo_open_url";

const char* const LINK_LIBRARIES =
    "-lembind-rtti -lGL-getprocaddr -lal -lhtml5 -lstubs-debug -lnoexit -lc-debug -ldlmalloc-debug "
    "-lclang_rt.builtins -lc++-debug-noexcept -lc++abi-debug-noexcept -lsockets";

const char* const RUNTIME_OBJECTS[] = {"web_impl.o", "error_handler_web.o", "nanovg_web.o"};

void appendWords(std::vector<std::string>& arguments, const char* words) {
    std::istringstream in(words);
    for (std::string word; in >> word;) arguments.push_back(word);
}

std::string firstExisting(const std::vector<std::string>& candidates, const std::string& fallback) {
    for (const std::string& candidate : candidates)
        if (pathExists(candidate)) return candidate;
    return fallback;
}

}  // namespace

WebTools findWebTools(const std::string& appDir) {
    WebTools tools;
    // "./" keeps a linker in the current folder from being searched on PATH.
    tools.wasmLd = firstExisting({appDir + "/கருவிகள்/bin/wasm-ld", appDir + "/bin/wasm-ld", "./wasm-ld"}, "wasm-ld");
    tools.libraryFolder = firstExisting({appDir + "/கருவிகள்/wasm/lib",
                                         appDir + "/கருவிகள்/emscripten/cache/sysroot/lib/wasm32-emscripten",
                                         appDir + "/lib/wasm32"},
                                        "");
    tools.runtimeScript = firstExisting(
        {appDir + "/உள்ளடக்கம்/web_runtime.js", appDir + "/assets/web_runtime.js", "உள்ளடக்கம்/web_runtime.js"}, "");
    return tools;
}

std::vector<std::string> webLinkArguments(const WebLinkInputs& inputs) {
    std::vector<std::string> arguments{inputs.wasmLd, "-o", inputs.modulePath};
    appendWords(arguments, LINK_OPTIONS);
    arguments.push_back(inputs.objectPath);
    for (const char* object : RUNTIME_OBJECTS) arguments.push_back(inputs.runtimeFolder + "/" + object);
    // An empty folder stays an argument of its own rather than taking the
    // first library as its value.
    if (inputs.libraryFolder.empty()) {
        arguments.push_back("-L");
        arguments.push_back("");
    } else {
        arguments.push_back("-L" + inputs.libraryFolder);
    }
    appendWords(arguments, LINK_LIBRARIES);
    return arguments;
}
