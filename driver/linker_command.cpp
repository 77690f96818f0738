#include "driver/linker_command.h"

#include "driver/platform.h"

namespace {

// The installation's own clang, first found wins.
constexpr const char* INSTALLED_CLANGS[] = {
    "/llvm/bin/clang",
    "/tools/llvm/bin/clang",
    "/கருவிகள்/llvm/bin/clang",
};

constexpr const char* NATIVE_RUNTIME_OBJECT = "/திரட்டு/native_runtime.o";
// The collector that generated code allocates from: the installation's copy,
// else the system's.
constexpr const char* COLLECTOR_ARCHIVE = "/திரட்டு/libgc.a";
constexpr const char* SYSTEM_COLLECTOR = "-lgc";

// An entry of the installation folder; never a root folder when there is none.
bool installed(const std::string& appDir, const char* entry) {
    return !appDir.empty() && pathExists(appDir + entry);
}

// The object file followed by the native runtime, when the installation has
// it, and the collector.
std::vector<std::string> linkInputs(const std::string& objectPath, const std::string& appDir) {
    std::vector<std::string> inputs{getSafeMinGWPath(objectPath)};
    if (installed(appDir, NATIVE_RUNTIME_OBJECT)) inputs.push_back(appDir + NATIVE_RUNTIME_OBJECT);
    inputs.push_back(installed(appDir, COLLECTOR_ARCHIVE) ? appDir + COLLECTOR_ARCHIVE : SYSTEM_COLLECTOR);
    return inputs;
}

std::vector<std::string> concat(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

}  // namespace

std::vector<std::string> getNativeLinkerCommand(const std::string& objectPath,
                                                const std::string& executablePath,
                                                const std::string& appDir) {
    const std::vector<std::string> inputs = linkInputs(objectPath, appDir);
    for (const char* clang : INSTALLED_CLANGS) {
        if (installed(appDir, clang))
            return concat(concat({appDir + clang}, inputs), {"-o", executablePath, "-fuse-ld=lld", "-lm"});
    }
    if (run_command({"clang", "-fuse-ld=lld", "--version"}, ToolOutput::Discarded) == 0)
        return concat(concat({"clang", "-fuse-ld=lld"}, inputs), {"-o", executablePath, "-lm"});
    return concat(concat({"g++"}, inputs), {"-o", executablePath, "-static", "-lm"});
}
