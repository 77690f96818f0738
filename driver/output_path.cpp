/*
 * Works out where a build writes its executable and decides whether that place is acceptable.
 * refuseOutput() compares the path with the sources and tests its form, and reportRefusedOutput()
 * turns the reason it gives into a message. File-system errors are not thrown by the checks that
 * take an error code.
 */
#include "driver/output_path.h"

#include <filesystem>
#include <string_view>

#include "driver/options.h"

namespace {

namespace fs = std::filesystem;

struct RefusalText {
    OutputRefusal why;
    const char* text;
};

constexpr RefusalText REFUSAL_TEXTS[] = {
    {OutputRefusal::StandardOutput, "நிலையான வெளியீட்டைக் (-) குறிக்கிறது; இயக்கக் கோப்பை அங்கே எழுத முடியாது"},
    {OutputRefusal::SourceFile, "தொகுப்பு படிக்கும் மூலக் கோப்பையே குறிக்கிறது; அதன் மேல் எழுத முடியாது"},
    {OutputRefusal::SourceName, "'.ஸெல்வோ' என முடிகிறது; மூலக் கோப்பின் பெயரில் இயக்கக் கோப்பை எழுத முடியாது"},
    {OutputRefusal::Folder, "ஒரு கோப்புறை; அதன் மேல் இயக்கக் கோப்பை எழுத முடியாது"},
};

// The same file under another spelling, through a link or a hard link; when
// either does not exist yet, the names as the link would resolve them.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    // Compares the files themselves, which is what recognises hard links. It also yields false
    // when a file does not exist, so the names are compared next.
    if (fs::equivalent(a, b, error)) return true;
    // The path is made absolute first, because a relative path with no existing part would
    // otherwise stay relative and never match.
    fs::path left = fs::weakly_canonical(fs::absolute(a, error), error);
    fs::path right = fs::weakly_canonical(fs::absolute(b, error), error);
    return left.lexically_normal() == right.lexically_normal();
}

bool namesFolder(const std::string& path) {
    std::error_code error;
    // A trailing slash counts even when no such folder exists yet.
    return path.ends_with('/') || fs::is_directory(path, error);
}

}  // namespace

std::string executablePathFor(const std::string& sourcePath, const std::string& outputName) {
    if (!outputName.empty()) return outputName;
    std::size_t dot = sourcePath.rfind('.');
    // Cuts at the last dot, so "src/main.x" gives "src/main"; a name without a dot is kept whole.
    return dot == std::string::npos ? sourcePath : sourcePath.substr(0, dot);
}

std::optional<OutputRefusal> refuseOutput(const std::string& executablePath,
                                          const std::vector<std::string>& sourcesRead) {
    if (executablePath == "-") return OutputRefusal::StandardOutput;
    // Runs before the extension test, so a path that is itself a source being read gets the more
    // specific reason.
    for (const std::string& source : sourcesRead)
        if (sameFile(executablePath, source)) return OutputRefusal::SourceFile;
    if (isSourceFileName(executablePath)) return OutputRefusal::SourceName;
    if (namesFolder(executablePath)) return OutputRefusal::Folder;
    return std::nullopt;
}

void reportRefusedOutput(std::ostream& err, const std::string& executablePath, OutputRefusal why) {
    for (const RefusalText& refusal : REFUSAL_TEXTS) {
        if (refusal.why != why) continue;
        err << "\x1b[1;31m🚨 (ஸெவோ-405): வெளியீடு '" << executablePath << "' " << refusal.text
            << "! வேறு பெயரைத் தரவும்.\x1b[0m\n";
    }
}
