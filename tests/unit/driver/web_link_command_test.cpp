/*
 * Checks the argument list that webLinkArguments builds for the WebAssembly linker and the paths
 * that findWebTools picks. The link tests pass five strings in order (linker, output, object,
 * folder of prebuilt objects, library folder) and compare the result by position. The tool test
 * adds files to two scratch folders in stages and searches again after each stage, so its later
 * expectations rely on files left by the earlier ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "current_folder.h"
#include "driver/web_build/link_command.h"
#include "scratch_folder.h"

namespace {

using drivertest::CurrentFolder;
using drivertest::ScratchFolder;

// Splits at runs of whitespace, so "-z stack-size=65536" in the option text becomes two elements,
// as the linker receives them.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// The range must lie inside the vector, since the iterators are not checked.
std::vector<std::string> slice(const std::vector<std::string>& all, size_t from, size_t count) {
    return {all.begin() + from, all.begin() + from + count};
}

TEST(WebLinkCommand, PiecesInOrder) {
    const std::vector<std::string> options = words(
        "--allow-undefined --no-entry --strip-debug --export=emscripten_stack_get_end --export=emscripten_stack_get_free "
        "--export=emscripten_stack_get_base --export=emscripten_stack_get_current --export=emscripten_stack_init "
        "--export=_emscripten_stack_alloc --export=__wasm_call_ctors --export=_emscripten_stack_restore "
        "--export-if-defined=__start_em_asm --export-if-defined=__stop_em_asm --export-if-defined=__start_em_js "
        "--export-if-defined=__stop_em_js --export-if-defined=fflush --export-if-defined=strerror --export-table -z "
        "stack-size=65536 --initial-memory=16777216 --stack-first --export=main --export=malloc --export=free "
        "--export=__getTypeName --export=zelvo_ui_set_named_str --export=zelvo_ui_get_named_str "
        "--export=zelvo_ui_set_named_state --export=zelvo_ui_get_named_state --export=zelvo_ui_toggle_named_state "
        "--export=zelvo_register_anchor --export=zelvo_scroll_to_anchor --export=zelvo_open_url");
    const std::vector<std::string> libraries = words(
        "-lembind-rtti -lGL-getprocaddr -lal -lhtml5 -lstubs-debug -lnoexit -lc-debug -ldlmalloc-debug "
        "-lclang_rt.builtins -lc++-debug-noexcept -lc++abi-debug-noexcept -lsockets");
    // Folder names that a shell would act on stay plain arguments.
    const std::string odd = "/p/demo\"$(touch x)`y` z";
    std::vector<std::string> args =
        webLinkArguments({odd + "/wasm-ld", odd + "/out/index.wasm", odd + "/w/o.o", odd + "/திரட்டு", odd + "/lib"});

    // Three leading words, the options, four object files, one -L and the libraries. ASSERT ends
    // the test on a wrong total, which keeps the slices below in range.
    ASSERT_EQ(args.size(), 3 + options.size() + 4 + 1 + libraries.size());
    EXPECT_EQ(slice(args, 0, 3), (std::vector<std::string>{odd + "/wasm-ld", "-o", odd + "/out/index.wasm"}));
    EXPECT_EQ(slice(args, 3, options.size()), options);
    // Index of the first object file. The five elements from here are the four objects and -L, so
    // the libraries start at at + 5.
    size_t at = 3 + options.size();
    EXPECT_EQ(slice(args, at, 5), (std::vector<std::string>{odd + "/w/o.o", odd + "/திரட்டு/web_impl.o",
                                                            odd + "/திரட்டு/error_handler_web.o",
                                                            odd + "/திரட்டு/nanovg_web.o", "-L" + odd + "/lib"}));
    EXPECT_EQ(slice(args, at + 5, libraries.size()), libraries);
}

TEST(WebLinkCommand, EmptyLibraryFolderKeepsTheLibraries) {
    std::vector<std::string> args = webLinkArguments({"wasm-ld", "m", "o", "r", ""});
    // A filled folder is joined to -L in one argument, but an empty one follows as an argument of
    // its own. Without that empty element the linker would take -lembind-rtti as the value of -L.
    auto l = std::find(args.begin(), args.end(), "-L");
    ASSERT_NE(l, args.end());
    EXPECT_EQ(*(l + 1), "");
    EXPECT_EQ(*(l + 2), "-lembind-rtti");
}

TEST(WebTools, FirstExistingCandidateOfEach) {
    ScratchFolder app, here;
    CurrentFolder inside(here.path());
    // With both folders empty, the linker falls back to its bare name and the other two results
    // stay empty.
    WebTools none = findWebTools(app.path());
    EXPECT_EQ(none.wasmLd, "wasm-ld");
    EXPECT_EQ(none.libraryFolder, "");
    EXPECT_EQ(none.runtimeScript, "");

    // The linker and the script now come from the current folder, the libraries from the
    // application folder.
    here.makeFile("wasm-ld");
    here.makeFile("உள்ளடக்கம்/web_runtime.js");
    app.makeFolder("lib/wasm32");
    WebTools local = findWebTools(app.path());
    EXPECT_EQ(local.wasmLd, "./wasm-ld");
    EXPECT_EQ(local.libraryFolder, app / "lib/wasm32");
    EXPECT_EQ(local.runtimeScript, "உள்ளடக்கம்/web_runtime.js");

    // Several candidates now exist for each tool, which fixes their rank: கருவிகள்/bin beats bin
    // and the current folder, கருவிகள்/wasm/lib beats the emscripten cache and lib/wasm32, and
    // உள்ளடக்கம் beats assets.
    app.makeFile("bin/wasm-ld");
    app.makeFile("கருவிகள்/bin/wasm-ld");
    app.makeFolder("கருவிகள்/emscripten/cache/sysroot/lib/wasm32-emscripten");
    app.makeFolder("கருவிகள்/wasm/lib");
    app.makeFile("assets/web_runtime.js");
    app.makeFile("உள்ளடக்கம்/web_runtime.js");
    WebTools installed = findWebTools(app.path());
    EXPECT_EQ(installed.wasmLd, app / "கருவிகள்/bin/wasm-ld");
    EXPECT_EQ(installed.libraryFolder, app / "கருவிகள்/wasm/lib");
    EXPECT_EQ(installed.runtimeScript, app / "உள்ளடக்கம்/web_runtime.js");
}

}  // namespace
