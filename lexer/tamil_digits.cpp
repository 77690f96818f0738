#include "lexer/tamil_digits.h"

// ௦ is U+0BE6, encoded E0 AF A6; the ten digits run to E0 AF AF.
std::string asciiDigits(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
        if (i + 2 < text.size() && byte(i) == 0xE0 && byte(i + 1) == 0xAF && byte(i + 2) >= 0xA6 &&
            byte(i + 2) <= 0xAF) {
            out += static_cast<char>('0' + (byte(i + 2) - 0xA6));
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}
