/*
 * Takes one command line from its options to an exit status. compileRun settles the source path,
 * loads the text and runs the front end, then takeRoad makes the work folder and chooses the web
 * or the native road. A watched native run differs on failure: both an error report, which arrives
 * as ReportEnded, and a returned FrontEndFailure lead into the watch loop instead of ending the
 * run.
 */
#include "driver/compile_run.h"

#include <iostream>
#include <optional>

#include "driver/banner.h"
#include "driver/dev_server/rebuild.h"
#include "driver/front_end.h"
#include "driver/globals.h"
#include "driver/native_road.h"
#include "driver/source_choice.h"
#include "driver/version_screen.h"
#include "driver/watch_loop.h"
#include "driver/web_road.h"
#include "driver/work_folder.h"

namespace {

void reportFrontEndFailure(const FrontEndFailure& failure) {
    // Standard output is flushed first so that its earlier text comes before this message when
    // both go to the same terminal.
    std::cout.flush();
    if (failure.stage == FrontEndFailure::Lexing)
        std::cerr << "\x1b[1;31m🚨 (சொல் பகுப்பாய்வு): உமது நிரலில் ஏதோ பிழை உள்ளது. சரிபார்க்கவும்!\x1b[0m\n";
    else
        std::cerr << "\x1b[1;31m🚨 (இலக்கணப் பகுப்பாய்வு): நிரலின் கட்டமைப்பில் பிழை உள்ளது!\x1b[0m\n";
}

// A web application anywhere at the top level takes the web road.
void detectWebRoad(CommandLine& line, const Program& program) {
    // Leaves at once when the options already chose web mode, because compileRun has printed the
    // banner by then and it should appear once.
    if (line.webMode || !declaresWebApp(program)) return;
    printWebBanner(std::cout);
    line.webMode = true;
}

int takeRoad(const CommandLine& line, const std::string& appDir, const std::vector<std::string>& arguments,
             ParsedSource& parsed, const std::string& source) {
    std::optional<std::string> workFolder = prepareWorkFolder(std::cerr);
    if (!workFolder) return 1;
    if (line.webMode) return runWebRoad({line.sourcePath, line.buildMode, *workFolder, appDir}, parsed, source);
    NativeRun run{line.sourcePath, line.outputName, line.buildMode, line.watchMode, *workFolder, appDir};
    return runNativeRoad(run, arguments, parsed, source);
}

// A watch started on a file that does not compile yet waits for the save that
// mends it, as it does after any later failing save.
int watchAfterFailure(const CommandLine& line, const std::string& appDir, const std::vector<std::string>& arguments) {
    std::optional<std::string> workFolder = prepareWorkFolder(std::cerr);
    if (!workFolder) return 1;
    NativeRun run{line.sourcePath, line.outputName, line.buildMode, line.watchMode, *workFolder, appDir};
    ProgramArgs programArgs(run.sourcePath, arguments);
    runWatchLoop(run, programArgs);
}

}  // namespace

int compileRun(const std::string& appDir, const std::vector<std::string>& arguments) {
    if (arguments.size() <= 1 && !defaultSourceAvailableForBareRun(std::cerr)) return 1;
    CommandLine line = readOptions(arguments);
    if (line.versionRequested) {
        printVersionScreen(std::cout);
        return 0;
    }
    if (!settleSourcePath(line, std::cout, std::cerr)) return 1;
    std::optional<std::string> source = loadSource(line.sourcePath, std::cerr);
    if (!source) return 1;

    g_appDir = appDir;
    g_sourceDir = sourceFolderOf(line.sourcePath);
    if (line.webMode) printWebBanner(std::cout);
    // Web mode takes precedence: with both options set, a front-end failure returns 1 as in a
    // plain run.
    const bool watching = line.watchMode && !line.webMode;
    std::optional<ReportsEndTheBuild> reportsEndTheBuild;
    if (watching) reportsEndTheBuild.emplace();
    std::optional<std::variant<ParsedSource, FrontEndFailure>> ran;
    try {
        // The text is moved into the front end, so it is read back through parsed.source()
        // afterwards and not from `source`.
        ran = runFrontEnd(std::move(*source), line.sourcePath);
    } catch (const ReportEnded&) {
        // This frame stays alive beneath the watch loop, so without the reset the object would
        // stay in force for as long as the loop runs.
        reportsEndTheBuild.reset();
        return watchAfterFailure(line, appDir, arguments);
    }
    reportsEndTheBuild.reset();
    auto& result = *ran;
    if (auto* failure = std::get_if<FrontEndFailure>(&result)) {
        reportFrontEndFailure(*failure);
        return watching ? watchAfterFailure(line, appDir, arguments) : 1;
    }
    ParsedSource& parsed = std::get<ParsedSource>(result);
    detectWebRoad(line, parsed.program);
    return takeRoad(line, appDir, arguments, parsed, parsed.source());
}
