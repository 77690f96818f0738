#include "driver/installation.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "driver/platform.h"

namespace {

// Any one of these beside the executable makes its folder an installation.
constexpr const char* INSTALLATION_ENTRIES[] = {"/கருவிகள்", "/உள்ளடக்கம்", "/திரட்டு"};

// Where an SDK may be kept, first match wins: the folder tested (which is
// also the SDK folder) and the SDK root.
struct SdkPlace {
    const char* folder;
    const char* root;
};
constexpr SdkPlace SDK_PLACES[] = {
    {"/கருவிகள்/emscripten", "/கருவிகள்"},
    {"/கருவிகள்/emsdk/upstream/emscripten", "/கருவிகள்/emsdk"},
    {"/tools/emscripten", "/tools"},
    {"/tools/emsdk/upstream/emscripten", "/tools/emsdk"},
    {"/emsdk/upstream/emscripten", "/emsdk"},
    {"/emsdk", "/emsdk"},
};

// The folder of the first regular file called `name` below `root`, in the
// order the file system lists entries.
std::optional<std::string> findToolFolder(const std::string& root, const std::string& name) {
    namespace fs = std::filesystem;
    if (!pathExists(root)) return std::nullopt;
    std::error_code error;
    fs::recursive_directory_iterator walk(root, fs::directory_options::skip_permission_denied, error);
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        std::error_code kindError;
        if (walk->path().filename() == name && walk->is_regular_file(kindError))
            return walk->path().parent_path().string();
    }
    return std::nullopt;
}

std::string joinPathList(const std::vector<std::string>& folders) {
    std::string joined;
    for (const std::string& folder : folders) {
        // An empty element would mean the current folder.
        if (folder.empty()) continue;
        if (!joined.empty()) joined += kPathListSeparator;
        joined += folder;
    }
    return joined;
}

}  // namespace

std::string chooseAppDirectory(const std::string& executableFolder) {
    if (!executableFolder.empty()) {
        for (const char* entry : INSTALLATION_ENTRIES)
            if (pathExists(executableFolder + entry)) return executableFolder;
    }
    // A set but missing ZELVO_HOME is not followed by a look at the Tamil name.
    std::optional<std::string> home = environmentValue("ZELVO_HOME");
    if (!home) home = environmentValue("ஸெவோ_அகம்");
    if (home && pathExists(*home)) return *home;
    return executableFolder;
}

std::string getAppDirectory() { return chooseAppDirectory(executableFolder()); }

void injectEmscriptenEnvironment(const std::string& appDir) {
    // Without an installation folder the candidates would become root folders.
    if (appDir.empty()) return;
    const SdkPlace* place = nullptr;
    for (const SdkPlace& candidate : SDK_PLACES) {
        if (pathExists(appDir + candidate.folder)) {
            place = &candidate;
            break;
        }
    }
    if (!place) return;
    const std::string sdk = appDir + place->folder;
    const std::string root = appDir + place->root;
    std::optional<std::string> python = findToolFolder(root + "/python", "python3");
    std::optional<std::string> node = findToolFolder(root + "/node", "node");

    setEnvironmentValue("PATH", joinPathList({sdk, root, python.value_or(""), node.value_or(""),
                                              environmentValue("PATH").value_or("")}));
    setEnvironmentValue("EMSDK", root);
    setEnvironmentValue("EMSDK_PYTHON", python ? *python + "/python3" : "python3");
    setEnvironmentValue("EMSDK_NODE", node ? *node + "/node" : "node");
    const std::string cache = appDir + "/கருவிகள்/emscripten/cache";
    if (pathExists(cache)) setEnvironmentValue("EM_CACHE", cache);
}
