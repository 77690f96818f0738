#include <algorithm>

#include "lexer/lexer.h"

int getUTF8SequenceLength(char leadByte) {
    const auto byte = static_cast<unsigned char>(leadByte);
    if (byte < 0x80) return 1;
    if (byte >= 0xC0 && byte <= 0xDF) return 2;
    if (byte >= 0xE0 && byte <= 0xEF) return 3;
    if (byte >= 0xF0 && byte <= 0xF7) return 4;
    return 1;
}

std::vector<std::string> splitCodePoints(const std::string& text) {
    std::vector<std::string> characters;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length =
            std::min<std::size_t>(getUTF8SequenceLength(text[at]), text.size() - at);
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}
