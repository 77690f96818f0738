#pragma once

// The one reader of source files: the main file, imports, the watch loop and
// every rebuild read through here, so they all see the same text.

#include <optional>
#include <string>

// The file's bytes with every CR LF turned into LF; nullopt when it cannot be
// opened or is not a regular file (a folder opens as an empty file on Linux).
std::optional<std::string> readSourceFile(const std::string& path);
