/*
 * Cuts a text into strings of one UTF-8 character each, in source order; a truncated last
 * character keeps its remaining bytes.
 */
#include <algorithm>

#include "lexer/lexer.h"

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
