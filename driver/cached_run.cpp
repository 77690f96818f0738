/*
 * Replays a program from its stored object when its source and imports are unchanged.
 * runFromCacheIfUnchanged reads the options and the source, finds the entry by key, checks the
 * imports and the work folder, loads the object and hands it to runLoaded, which does not return.
 * A check that fails returns early, and the locale, random seed and environment are set only after
 * the last of them, so the full road can still start normally. rememberRun is the writing side:
 * its inputs must be built the same way, or the key will not match.
 */
#include "driver/cached_run.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

#include "codegen/native_runtime_symbols.h"
#include "driver/banner.h"
#include "driver/installation.h"
#include "driver/object_loader.h"
#include "driver/options.h"
#include "driver/program_args.h"
#include "lexer/source_file.h"
#include "parser/imported_sources.h"
#include "runtime/native/collector.h"

extern "C" {
void Sleep(int64_t milliseconds);
void zelvo_fatal_signals_install(void);
void zelvo_fatal_signals_remove(void);
int zelvo_output_check(void);
void zelvo_output_check_at_exit(void);
void zelvo_output_check_stop(void);
// The unwinder's table of code it can step through (libgcc).
void __register_frame(void* tables);
}

namespace {

std::string workingFolder() {
    std::vector<char> buffer(4096);
    // getcwd fails with ERANGE while the path does not fit, so the buffer doubles, from 4096 to
    // 8192 and on. Another failure gives an empty text, on which runFromCacheIfUnchanged gives up.
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) return "";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

// As the engine resolves: the runtime's table, then the process.
void* resolveSymbol(const char* name) {
    if (void* address = nativeRuntimeAddress(name)) return address;
    if (std::string_view(name) == "Sleep") return reinterpret_cast<void*>(&Sleep);
    return ::dlsym(RTLD_DEFAULT, name);
}

// Every path the imports looked at still holds what it held.
bool importsUnchanged(const RunEntry& entry) {
    for (const LookedPath& look : entry.looked) {
        std::optional<std::string> text = readSourceFile(look.path);
        if (text.has_value() != look.found) return false;
        // The real path is compared as well as the text, since a link may now lead to a different
        // file with the same contents.
        if (text && (textHash(*text) != look.textHash || realPathOf(look.path) != look.realPath)) return false;
    }
    return true;
}

// The work folder the full road makes before it compiles.
bool workFolderReady(const std::string& folder) {
    const std::string path = folder + "/.நிலையற்ற";
    struct stat info;
    // EEXIST also covers a plain file of that name, so the stat below has to confirm a folder.
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return false;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The full road's start-up, as far as a program can see it: the C locale
// (the named one but for numbers), the random generator and the tools'
// environment.
void startLikeTheFullRoad(const std::string& appDir) {
    if (!std::setlocale(LC_ALL, "")) std::setlocale(LC_ALL, "C");
    // Must follow the LC_ALL call, which would otherwise overwrite the numeric category.
    std::setlocale(LC_NUMERIC, "C");
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    injectEmscriptenEnvironment(appDir);
}

// What the full road does around main for a program run in memory.
[[noreturn]] void runLoaded(const LoadedProgram& program, const std::string& sourcePath,
                            const std::vector<std::string>& arguments) {
    const std::string banner = tulvekBanner(sourcePath, false);
    std::fwrite(banner.data(), 1, banner.size(), stdout);
    // Flushed before main, so the banner comes first even if the program writes without going
    // through stdio.
    std::fflush(stdout);
    ProgramArgs programArgs(sourcePath, arguments);
    zelvo_output_check_at_exit();
    zelvo_fatal_signals_install();
    // Registered before main runs, so that references held only in the program's own writable data
    // count as roots from the start.
    for (const auto& [low, high] : program.writable) zelvo_collector_add_roots(low, high);
    if (program.unwindTables) __register_frame(program.unwindTables);
    program.main(programArgs.argc(), programArgs.argv());
    // A null stream flushes every open output stream, so buffered text is written out before the
    // check below decides the exit status.
    std::fflush(nullptr);
    zelvo_fatal_signals_remove();
    const bool outputLost = zelvo_output_check() != 0;
    zelvo_output_check_stop();
    std::fflush(stderr);
    std::exit(outputLost ? 1 : 0);
}

}  // namespace

RunInputs runInputsFor(const std::string& sourcePath, const std::string& appDir, std::string_view sourceText) {
    return RunInputs{workingFolder(), appDir, sourcePath, realPathOf(sourcePath), sourceText};
}

void rememberRun(const RunInputs& inputs, const std::string& object) {
    if (object.empty()) return;
    RunEntry entry;
    // Paths that were not found are recorded too, so that importsUnchanged notices a file that has
    // appeared there since.
    for (const ImportLook& look : g_importedSources.looks())
        entry.looked.push_back({look.path, look.text.has_value(), look.realPath, textHash(look.text.value_or(""))});
    entry.object = object;
    storeRunEntry(runEntryKey(inputs), entry);
}

void runFromCacheIfUnchanged(int argc, char** argv) {
    if (argc <= 1) return;
    const std::vector<std::string> arguments(argv, argv + argc);
    const CommandLine line = readOptions(arguments);
    // Only a plain run of a named file goes on; version, build, web and watch requests are left to
    // the full road.
    if (line.versionRequested || line.buildMode || line.webMode || line.watchMode || line.sourcePath.empty()) return;
    const std::optional<std::string> source = readSourceFile(line.sourcePath);
    if (!source) return;
    const std::string appDir = getAppDirectory();
    const RunInputs inputs = runInputsFor(line.sourcePath, appDir, *source);
    if (inputs.workingFolder.empty()) return;
    const std::optional<RunEntry> entry = loadRunEntry(runEntryKey(inputs));
    if (!entry || !importsUnchanged(*entry) || !workFolderReady(inputs.workingFolder)) return;
    const std::optional<LoadedProgram> program = loadProgramObject(entry->object, &resolveSymbol);
    if (!program) return;
    startLikeTheFullRoad(appDir);
    runLoaded(*program, line.sourcePath, arguments);
}
