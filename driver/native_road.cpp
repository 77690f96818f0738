#include "driver/native_road.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>

#include "codegen/llvm_generator.h"
#include "driver/banner.h"
#include "driver/cached_run.h"
#include "driver/interrupted_build.h"
#include "driver/linker_command.h"
#include "driver/output_path.h"
#include "driver/platform.h"
#include "driver/watch_loop.h"

// The native runtime (runtime/native/), linked into the driver.
extern "C" {
void zelvo_fatal_signals_install(void);
void zelvo_fatal_signals_remove(void);
int zelvo_output_check(void);
void zelvo_output_check_at_exit(void);
void zelvo_output_check_stop(void);
}

namespace {

// A program run in memory gets what a built executable gets at its start:
// the fatal-signal path (a stack overflow becomes an error line) and the
// check that its output was written, also when it ends itself.
// A run outside watch mode leaves a run entry for the next one.
int runInMemory(LLVMGenerator& generator, const NativeRun& run, ProgramArgs& programArgs, const std::string& source) {
    std::cout.flush();
    int programStatus = 0;
    zelvo_output_check_at_exit();
    zelvo_fatal_signals_install();
    auto remember = [&](const std::string& object) {
        if (!run.watchMode) rememberRun(runInputsFor(run.sourcePath, run.appDir, source), object);
    };
    bool ran = generator.executeJIT(programArgs.argc(), programArgs.argv(), &programStatus, remember);
    zelvo_fatal_signals_remove();
    // When stdout is a pipe the program's output would otherwise come after ours.
    const bool outputLost = zelvo_output_check() != 0;
    zelvo_output_check_stop();
    std::fflush(stderr);
    return ran && !outputLost ? 0 : 1;
}

// A new file beside `path`, named for it but hidden, where the link writes
// the executable before it takes its place.
std::optional<std::string> temporaryBeside(const std::string& path) {
    std::filesystem::path target(path);
    std::string folder = target.parent_path().string();
    if (folder.empty()) folder = ".";
    std::optional<std::string> temporary = createUniqueFile(folder, "." + target.filename().string(), ".part");
    // Made with the mode a new executable would get.
    if (temporary) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(temporary->c_str(), 0777 & ~mask);
    }
    return temporary;
}

void reportUnwritable(const std::string& what, int reason) {
    std::cerr << "\x1b[1;31m🚨 '" << what << "' கோப்பை உருவாக்க முடியவில்லை: " << std::strerror(reason)
              << "\x1b[0m\n";
}

// Each build writes an object file of its own, so that two builds started at
// once in one folder cannot link each other's program; it goes once linked.
// The executable is linked under a temporary name beside it and renamed in
// only when the link succeeded: a failed or interrupted build keeps the old
// one whole and leaves nothing of its own behind.
int buildExecutable(LLVMGenerator& generator, const NativeRun& run) {
    const std::string executable = executablePathFor(run.sourcePath, run.outputName);
    InterruptedBuildCleanup cleanup;
    const std::optional<std::string> object = createUniqueFile(run.workFolder, "நிரல்_இயந்திரம்", ".obj");
    if (object) cleanup.removeUnlessFinished(*object);
    else reportUnwritable(run.workFolder + "/நிரல்_இயந்திரம்.obj", errno);
    if (!object || !generator.emitObjectFile(*object, "")) {
        std::cerr << "\x1b[1;31m🚨 ஸெல்வோ இயந்திரக் குறியீடு உருவாக்குவதில் தோல்வி!\x1b[0m\n";
        return 1;
    }
    const std::optional<std::string> linked = temporaryBeside(executable);
    if (!linked) {
        reportUnwritable(executable, errno);
        return 1;
    }
    cleanup.removeUnlessFinished(*linked);
    const int linkStatus = run_command(getNativeLinkerCommand(*object, *linked, run.appDir));
    if (linkStatus != 0) {
        std::cerr << "\x1b[1;31mபிழை: தொகுப்பு இணைப்பில் சிக்கல்! சிஸ்டம் சூழலைச் சரிபார்க்கவும்.\x1b[0m\n";
        return 1;
    }
    std::error_code renamed;
    std::filesystem::rename(*linked, executable, renamed);
    if (renamed) {
        reportUnwritable(executable, renamed.value());
        return 1;
    }
    cleanup.release(*linked);
    std::cout << "\x1b[1;32m✨ தனித்தனி நேட்டிவ் பைனரி வெற்றிகரமாகத் தொகுக்கப்பட்டது: " << executable << "\x1b[0m\n";
    std::cout.flush();
    return 0;
}

// A build must never write its executable over a file it reads, nor where
// no executable can go.
bool refuseOutputPath(const NativeRun& run, const Parser& parser) {
    if (!run.buildMode) return false;
    const std::string executable = executablePathFor(run.sourcePath, run.outputName);
    std::vector<std::string> sourcesRead{run.sourcePath};
    // Every file the compile read, by its real path, the main source included.
    sourcesRead.insert(sourcesRead.end(), parser.importedFiles.begin(), parser.importedFiles.end());
    std::optional<OutputRefusal> refusal = refuseOutput(executable, sourcesRead);
    if (!refusal) return false;
    std::cout.flush();
    reportRefusedOutput(std::cerr, executable, *refusal);
    return true;
}

// A source named only by its extension (".ஸெல்வோ") leaves no file name for
// the executable: the user must give one.
bool refuseNamelessExecutable(const NativeRun& run) {
    const std::string executable = executablePathFor(run.sourcePath, run.outputName);
    const std::string name = std::filesystem::path(executable).filename().string();
    if (!run.buildMode || (!name.empty() && name != "." && name != "..")) return false;
    std::cerr << "\x1b[1;31mபிழை: மூலக் கோப்பு '" << run.sourcePath
              << "' இன் பெயரிலிருந்து இயக்கக் கோப்பின் பெயர் கிடைக்கவில்லை! -o மூலம் ஒரு பெயரைத் தரவும்.\x1b[0m\n";
    return true;
}

}  // namespace

int compileNativeProgram(const NativeRun& run, ProgramArgs& programArgs, const Program& program,
                         const Parser& parser, const std::string& source) {
    try {
        LLVMGenerator generator(program, parser.functionParams, parser.structDefinitions,
                                parser.abstractStructDefinitions, source, run.sourcePath);
        generator.generate();
        return run.buildMode ? buildExecutable(generator, run) : runInMemory(generator, run, programArgs, source);
    } catch (const std::exception& failure) {
        std::cout.flush();
        std::cerr << "\x1b[1;31m🚨 இயக்கப் பொறி பிழை: " << failure.what() << "\x1b[0m\n";
        return 1;
    }
}

int runNativeRoad(const NativeRun& run, const std::vector<std::string>& arguments, ParsedSource& parsed,
                  const std::string& source) {
    printTulvekBanner(std::cout, run.sourcePath, run.buildMode);
    if (refuseOutputPath(run, *parsed.parser) || refuseNamelessExecutable(run)) return 1;
    ProgramArgs programArgs(run.sourcePath, arguments);
    if (run.watchMode) runWatchLoop(run, programArgs);
    return compileNativeProgram(run, programArgs, parsed.program, *parsed.parser, source);
}
