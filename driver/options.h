#pragma once

#include <string>
#include <vector>

// What the command line asks for. The arguments that are not options stay
// in the argument list; the program run in memory may receive them.
struct CommandLine {
    std::string sourcePath;  // empty when no source file was named
    std::string outputName;  // empty when no output option was given
    bool buildMode = false;
    bool webMode = false;
    bool watchMode = false;
    bool versionRequested = false;  // the version screen, and nothing else
};

inline constexpr const char* kSourceExtension = ".ஸெல்வோ";
inline constexpr const char* kDefaultSourceName = "முதன்மை.ஸெல்வோ";

// Reads the options from `arguments` (the program's own name first). A
// version option stops the reading at once: nothing else takes effect.
CommandLine readOptions(const std::vector<std::string>& arguments);

bool isSourceFileName(const std::string& argument);
