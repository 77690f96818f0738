#pragma once

#include <cstdint>
#include <string>

// The size shown on a served file's log line: nothing below 1 KB, whole KB
// below 1 MB, MB with one decimal above.
std::string sizeText(std::uintmax_t bytes);
