/*
 * Turns a byte count into a suffix that carries its own leading space, or into nothing.
 */
#include "driver/dev_server/size_text.h"

#include <cstdio>

std::string sizeText(std::uintmax_t bytes) {
    constexpr std::uintmax_t kKilobyte = 1024;
    constexpr std::uintmax_t kMegabyte = 1024 * 1024;
    if (bytes < kKilobyte) return "";
    // Integer division rounds down: 2047 bytes give " (1 KB)".
    if (bytes < kMegabyte) return " (" + std::to_string(bytes / kKilobyte) + " KB)";
    char megabytes[64];
    std::snprintf(megabytes, sizeof megabytes, "%.1f", static_cast<double>(bytes) / kMegabyte);
    return std::string(" (") + megabytes + " MB)";
}
