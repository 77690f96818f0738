/*
 * Takes the runtime script from a file or the embedded copy, then fills in the asset loader.
 */
#include "driver/web_build/runtime_script.h"

#include <fstream>
#include <sstream>

#include "driver/embedded_resources.h"

namespace {

const std::string ASSET_LOADER_MARKER = "/* __ZELVO_ASSET_LOADER__ */";

std::string fileText(const std::string& path) {
    if (path.empty()) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string runtimeScriptText(const std::string& scriptPath, const std::string& assetLoader) {
    std::string script = fileText(scriptPath);
    // Empty text covers no path, a file that does not open and an empty file alike.
    if (script.empty()) script = get_embedded_web_runtime_js();
    size_t marker = script.find(ASSET_LOADER_MARKER);
    // Only the first marker is replaced; a script without one is returned without the loader.
    if (marker != std::string::npos) script.replace(marker, ASSET_LOADER_MARKER.size(), assetLoader);
    return script;
}
