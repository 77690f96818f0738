/*
 * Takes one parsed program through the web road: prints progress, makes the output folder, builds
 * once and reports the result. With buildMode set, that result becomes exit status 0 or 1.
 * Otherwise the same WebBuild and the result go on to serve mode, even after a failed build.
 */
#include "driver/web_road.h"

#include <filesystem>
#include <iostream>
#include <optional>

#include "driver/dev_server/serve_mode.h"
#include "driver/globals.h"
#include "driver/web_build/web_build.h"

namespace {

void printProgressLines() {
    std::cout << "முடிந்தது\n";
    std::cout << "🎨 பயனர் இடைமுகம் மற்றும் அசைவூட்டங்கள் வடிவமைக்கப்படுகிறது (ஸெல்வோ வலைப் பொறி)... " << std::flush;
    std::cout << "முடிந்தது\n";
}

void printBuildStartLines() {
    std::cout << "📦 ஊடகக் கோப்புகள் அனைத்தும் இணைக்கப்படுகிறது...        " << std::endl;
    std::cout << "🌍 நவீன வலைத்தளம் முழுமையாகத் தொகுக்கப்படுகிறது...      " << std::endl;
}

}  // namespace

int runWebRoad(const WebRun& run, ParsedSource& parsed, const std::string& source) {
    printProgressLines();
    std::error_code ignored;
    std::filesystem::create_directory("வெளியீடு", ignored);
    printBuildStartLines();
    const WebBuild build({run.appDir, run.workFolder, run.sourcePath});
    // Only serve mode outlives a coded error of the build.
    std::optional<ReportsEndTheBuild> reportsEndTheBuild;
    if (!run.buildMode) reportsEndTheBuild.emplace();
    const bool built = runWebBuild(build, parsed.program, *parsed.parser, source);
    // The guard is dropped here, not at the end of the scope, so it covers this first build only
    // and is gone before serve mode starts.
    reportsEndTheBuild.reset();
    if (built)
        std::cout << "வெற்றி!" << std::endl;
    else
        std::cout << "\x1b[1;31mதோல்வி! குறியீட்டில் உள்ள பிழைகளைச் சரிசெய்யவும்.\x1b[0m" << std::endl;
    if (run.buildMode) return built ? 0 : 1;
    runServeMode({run.sourcePath, build}, built);
}
