#pragma once

#include <string>

// True when `text` ends with `suffix`, byte for byte; an empty suffix always
// matches.
bool hasEnding(const std::string& text, const std::string& suffix);

// The Content-Type of a served file, from the ending of its path
// (case-sensitive); "application/octet-stream" when no ending is known.
std::string getMimeType(const std::string& filePath);
