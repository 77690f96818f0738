/*
 * Settles which source file a run uses and loads its text, falling back on the default name when
 * none was given. The functions write their messages to the streams they are handed and leave
 * ending the run to the caller.
 */
#include "driver/source_choice.h"

#include <filesystem>

#include "lexer/source_file.h"

namespace {

// Tests by actually reading the file and drops the text, so loadSource() reads it again later.
bool defaultSourceOpens() { return readSourceFile(kDefaultSourceName).has_value(); }

}  // namespace

bool defaultSourceAvailableForBareRun(std::ostream& err) {
    if (defaultSourceOpens()) return true;
    err << "பிழை: இயலவில்லை! \n";
    err << "பயன்பாடு: ./ஸெவோ <கோப்புப்பெயர்.ஸெல்வோ>\n";
    err << "அல்லது 'முதன்மை.ஸெல்வோ' என்ற கோப்பை உருவாக்கவும்.\n";
    return false;
}

bool settleSourcePath(CommandLine& line, std::ostream& out, std::ostream& err) {
    // A name from the command line is accepted unchecked here; loadSource() reports it if it
    // cannot be read.
    if (!line.sourcePath.empty()) return true;
    if (!defaultSourceOpens()) {
        err << "பிழை: செல்லாத கோப்பு அல்லது கோப்பு இல்லை! ❌\n";
        return false;
    }
    line.sourcePath = kDefaultSourceName;
    out << "ℹ️ கோப்புப் பெயர் தரப்படவில்லை. தானாகவே 'முதன்மை.ஸெல்வோ' எடுக்கப்படுகிறது...\n";
    return true;
}

std::optional<std::string> loadSource(const std::string& sourcePath, std::ostream& err) {
    std::optional<std::string> text = readSourceFile(sourcePath);
    if (!text) err << "பிழை: '" << sourcePath << "' என்ற கோப்பை திறக்க முடியவில்லை!" << "\n";
    return text;
}

std::string sourceFolderOf(const std::string& sourcePath) {
    try {
        std::filesystem::path parent = std::filesystem::path(sourcePath).parent_path();
        // "src/a" gives "src", while "a" has an empty parent and gives ".".
        return parent.empty() ? "." : parent.string();
    } catch (...) {
        return ".";
    }
}
