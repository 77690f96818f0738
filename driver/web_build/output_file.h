#pragma once

#include <string>

// Writes index.html or index.js whole. A file that cannot be opened, or a
// write cut short (a full disk), is reported with the system's reason on
// standard error under g_coutMutex and gives false: the build then fails
// rather than leave a page that half loads.
bool writeOutputFile(const std::string& path, const std::string& text);
