// The order of one web build. Each step relies on the ones before it: the
// page is made first (its build number is the next one), the assets are
// copied before the old outputs go, the object is written before the asset
// package, the script before the link, and only a successful link publishes
// the page and its number.

#include "driver/web_build/web_build.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "codegen/llvm_generator.h"
#include "driver/globals.h"
#include "driver/platform.h"
#include "driver/web_build/asset_collection.h"
#include "driver/web_build/asset_loader.h"
#include "driver/web_build/asset_package.h"
#include "driver/web_build/link_command.h"
#include "driver/web_build/output_file.h"
#include "driver/web_build/page.h"
#include "driver/web_build/published_page.h"
#include "driver/web_build/runtime_script.h"

namespace fs = std::filesystem;

namespace {

const std::string OUTPUT_DIR = "வெளியீடு";
const char* const WEB_TRIPLE = "wasm32-unknown-emscripten";
const char* const OLD_OUTPUTS[] = {"index.html", "index.js", "index.wasm", "index.data"};

void reportFailure(std::ostream& stream, const std::string& line) {
    std::lock_guard<std::mutex> lock(g_coutMutex);
    stream << line << std::flush;
}

void removeOldOutputs() {
    for (const char* name : OLD_OUTPUTS) fs::remove(OUTPUT_DIR + "/" + name);
}

// The program as a WebAssembly object; the generator is gone before the link.
bool emitWebObject(const Program& program, const Parser& parser, const std::string& sourceText,
                   const std::string& sourcePath, const std::string& objectPath) {
    try {
        LLVMGenerator generator(program, parser.functionParams, parser.structDefinitions,
                                parser.abstractStructDefinitions, sourceText, sourcePath);
        generator.webTarget = true;
        generator.generate();
        if (generator.emitObjectFile(objectPath, WEB_TRIPLE)) return true;
    } catch (const std::exception& error) {
        reportFailure(std::cerr, std::string("\x1b[1;31m🚨 (வலைப்பொறி குறியீடு உருவாக்கம்): ") + error.what() +
                                     "\x1b[0m\n");
        return false;
    } catch (...) {
        return false;
    }
    reportFailure(std::cerr,
                  "\x1b[1;31m🚨 (தொகுப்பு வெளியீட்டுப் பிழை): வலைப்பொறி ஆப்ஜெக்ட் கோப்பு உருவாக்க முடியவில்லை!\x1b[0m\n");
    return false;
}

// The linker ran quietly first; on failure it runs again where the user sees
// its own messages.
bool link(const std::vector<std::string>& arguments) {
    int status = run_command(arguments, ToolOutput::Discarded);
    if (status == 0 && pathExists(OUTPUT_DIR + "/index.wasm") && pathExists(OUTPUT_DIR + "/index.js")) return true;
    reportFailure(std::cout, "\n\x1b[1;31m🚨 (ஸெவோ-404): வலைப்பொறி இறுதி இணைப்பில் சிக்கல்! விவரம்:\x1b[0m\n");
    run_command(arguments, ToolOutput::Shown);
    return false;
}

}  // namespace

bool WebBuild::operator()(const Program& program, const Parser& parser, const std::string& sourceText) const {
    // Made again when removed while serving; a failure throws with its reason.
    fs::create_directories(OUTPUT_DIR);
    fs::create_directories(setup_.workFolder);
    const std::string runtimeFolder = getSafeMinGWPath(setup_.appDir + "/திரட்டு");
    const int version = nextWebBuildVersion();
    const std::string page = makePageText(program, loadPageTemplate(setup_.appDir), version);

    const AssetReferences references = collectAssetReferences(program);
    copyAssets(references, OUTPUT_DIR, g_sourceDir, setup_.appDir);
    const WebTools tools = findWebTools(setup_.appDir);
    removeOldOutputs();

    const std::string objectPath = getSafeMinGWPath(setup_.workFolder) + "/வலை_இயந்திரம்.o";
    const std::string modulePath = getSafeMinGWPath((fs::current_path() / OUTPUT_DIR).string()) + "/index.wasm";
    if (!writeOutputFile(OUTPUT_DIR + "/index.html", page)) return false;
    if (!emitWebObject(program, parser, sourceText, setup_.sourcePath, objectPath)) return false;

    const std::vector<PackedAsset> packed = packAssets(references, OUTPUT_DIR + "/index.data", g_sourceDir, setup_.appDir);
    if (!writeOutputFile(OUTPUT_DIR + "/index.js", runtimeScriptText(tools.runtimeScript, assetLoaderText(packed))))
        return false;
    if (!link(webLinkArguments({tools.wasmLd, modulePath, objectPath, runtimeFolder, tools.libraryFolder})))
        return false;
    publishWebBuild(page, version,
                    servedAssetFiles(references, g_sourceDir, setup_.appDir, {setup_.sourcePath, setup_.workFolder}));
    return true;
}
