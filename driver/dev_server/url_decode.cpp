#include "driver/dev_server/url_decode.h"

#include <cstdlib>

namespace {

// The byte that the two bytes after a "%" spell, or -1 when they spell no
// number at all. "%2G" is 2, as the C library reads it.
int percentByte(char first, char second) {
    const char digits[3] = {first, second, '\0'};
    char* end = nullptr;
    long value = std::strtol(digits, &end, 16);
    if (end == digits) return -1;
    return static_cast<int>(static_cast<unsigned long>(value) & 0xFF);
}

}  // namespace

std::string urlDecode(const std::string& text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char byte = text[i];
        if (byte == '+') {
            decoded += ' ';
        } else if (byte == '%' && i + 2 < text.size()) {
            int value = percentByte(text[i + 1], text[i + 2]);
            if (value < 0) {
                decoded += '%';
                continue;
            }
            decoded += static_cast<char>(value);
            i += 2;
        } else {
            decoded += byte;
        }
    }
    return decoded;
}
