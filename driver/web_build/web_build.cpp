// The order of one web build. Each step relies on the ones before it: the
// page is made first (its build number is the next one), the assets are
// copied, the object is written before the asset package, the script before
// the link, and only a successful link moves the new outputs in and
// publishes the page and its number.

#include "driver/web_build/web_build.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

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
// Moved in last to first: what the page loads is in place before the page.
const char* const OUTPUTS[] = {"index.data", "index.wasm", "index.js", "index.html"};

void reportFailure(std::ostream& stream, const std::string& line) {
    std::lock_guard<std::mutex> lock(g_coutMutex);
    stream << line << std::flush;
}

// The new outputs are written beside the old ones under hidden names (which
// the server never hands out) and moved in together, only after a successful
// link; until then the last good build stays whole. Leftovers of a failed
// build are removed.
class StagedOutputs {
public:
    ~StagedOutputs() {
        std::error_code ignored;
        for (const char* name : OUTPUTS) fs::remove(staged(name), ignored);
    }

    static std::string staged(const std::string& name) { return OUTPUT_DIR + "/.new-" + name; }

    // Under the page lock, so that the server never opens a mixture, and
    // with the page and its number published in the same hold. An old
    // index.data does not outlive a build without assets.
    static void moveIn() {
        for (const char* name : OUTPUTS) {
            const std::string final = OUTPUT_DIR + "/" + name;
            if (pathExists(staged(name)))
                fs::rename(staged(name), final);
            else
                fs::remove(final);
        }
    }
};

// Builds of one folder, in this process or another, one at a time: they share
// the object file and the staged outputs. Held until the build returns.
class BuildLock {
public:
    explicit BuildLock(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ < 0) throw std::system_error(errno, std::generic_category(), path);
        while (::flock(fd_, LOCK_EX) != 0)
            if (errno != EINTR) throw std::system_error(errno, std::generic_category(), path);
    }
    ~BuildLock() { ::close(fd_); }
    BuildLock(const BuildLock&) = delete;
    BuildLock& operator=(const BuildLock&) = delete;

private:
    int fd_;
};

// The program as a WebAssembly object; the generator is gone before the link.
bool emitWebObject(const Program& program, const Parser& parser, const std::string& sourceText,
                   const std::string& sourcePath, const std::string& objectPath) {
    try {
        LLVMGenerator generator(program, parser.functionParams, parser.structDefinitions,
                                parser.abstractStructDefinitions, sourceText, sourcePath, kWebTarget);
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
    if (status == 0 && pathExists(StagedOutputs::staged("index.wasm")) && pathExists(StagedOutputs::staged("index.js")))
        return true;
    reportFailure(std::cout, "\n\x1b[1;31m🚨 (ஸெவோ-404): வலைப்பொறி இறுதி இணைப்பில் சிக்கல்! விவரம்:\x1b[0m\n");
    run_command(arguments, ToolOutput::Shown);
    return false;
}

}  // namespace

bool WebBuild::operator()(const Program& program, const Parser& parser, const std::string& sourceText) const {
    // Made again when removed while serving; a failure throws with its reason.
    fs::create_directories(OUTPUT_DIR);
    fs::create_directories(setup_.workFolder);
    const BuildLock lock(setup_.workFolder + "/வலை_உருவாக்கம்.lock");
    const StagedOutputs staging;
    const std::string runtimeFolder = getSafeMinGWPath(setup_.appDir + "/திரட்டு");
    const int version = nextWebBuildVersion();
    const std::string page = makePageText(program, loadPageTemplate(setup_.appDir), version);

    const AssetReferences references = collectAssetReferences(program);
    copyAssets(references, OUTPUT_DIR, g_sourceDir, setup_.appDir);
    const WebTools tools = findWebTools(setup_.appDir);

    const std::string objectPath = getSafeMinGWPath(setup_.workFolder) + "/வலை_இயந்திரம்.o";
    const std::string modulePath = getSafeMinGWPath((fs::current_path() / OUTPUT_DIR).string()) + "/.new-index.wasm";
    if (!writeOutputFile(StagedOutputs::staged("index.html"), page)) return false;
    if (!emitWebObject(program, parser, sourceText, setup_.sourcePath, objectPath)) return false;

    const std::vector<PackedAsset> packed = packAssets(references, StagedOutputs::staged("index.data"), g_sourceDir, setup_.appDir);
    if (!writeOutputFile(StagedOutputs::staged("index.js"), runtimeScriptText(tools.runtimeScript, assetLoaderText(packed))))
        return false;
    if (!link(webLinkArguments({tools.wasmLd, modulePath, objectPath, runtimeFolder, tools.libraryFolder})))
        return false;
    publishWebBuild(page, version,
                    servedAssetFiles(references, g_sourceDir, setup_.appDir, {setup_.sourcePath, setup_.workFolder}),
                    StagedOutputs::moveIn);
    return true;
}
