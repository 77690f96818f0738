/*
 * Turns the argument list into a CommandLine in one pass from left to right. Each argument is
 * looked up in a fixed table of spellings, where several spellings can share one Option, and the
 * option found sets its field. Other arguments matter only when they end like a source file.
 */
#include "driver/options.h"

#include <string_view>

namespace {

enum class Option { Version, Build, Output, Web, Watch };

struct OptionSpelling {
    std::string_view text;
    Option option;
};

// Compared exactly, case included.
constexpr OptionSpelling OPTIONS[] = {
    {"-v", Option::Version},      {"--version", Option::Version}, {"--பதிப்பு", Option::Version},
    {"-b", Option::Build},        {"-c", Option::Build},          {"--build", Option::Build},
    {"--தொகு", Option::Build},    {"-o", Option::Output},         {"--வெளியீடு", Option::Output},
    {"--வலை", Option::Web},       {"--கண்காணி", Option::Watch},
};

// The result points into the static table, so it stays valid; null means the argument is not an
// option.
const Option* findOption(const std::string& argument) {
    for (const OptionSpelling& spelling : OPTIONS)
        if (spelling.text == argument) return &spelling.option;
    return nullptr;
}

}  // namespace

bool isSourceFileName(const std::string& argument) {
    return std::string_view(argument).ends_with(kSourceExtension);
}

CommandLine readOptions(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const Option* option = findOption(arguments[i]);
        if (!option) {
            // With several source names, the last one wins.
            if (isSourceFileName(arguments[i])) line.sourcePath = arguments[i];
            continue;
        }
        switch (*option) {
            case Option::Version: {
                // A fresh object drops whatever earlier options had set.
                CommandLine versionOnly;
                versionOnly.versionRequested = true;
                return versionOnly;
            }
            case Option::Build:
                line.buildMode = true;
                break;
            case Option::Output:
                // Stepping over the name keeps it from being read as an option or a source file.
                // When nothing follows, the output name stays empty.
                if (i + 1 < arguments.size()) line.outputName = arguments[++i];
                break;
            case Option::Web:
                line.webMode = true;
                break;
            case Option::Watch:
                line.watchMode = true;
                break;
        }
    }
    return line;
}
