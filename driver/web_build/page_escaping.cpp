/*
 * Escapes text byte by byte for three destinations: HTML, a CSS value and a JavaScript literal.
 * Ordinary bytes are copied and those with a meaning at the destination are rewritten, so the
 * function chosen must match where the text is put.
 */
#include "driver/web_build/page_escaping.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

std::string hexEscape(const char* format, unsigned char byte) {
    // Eight bytes hold the longest result of both formats used here, four characters and the
    // terminator.
    char escape[8];
    std::snprintf(escape, sizeof escape, format, byte);
    return escape;
}

// U+2028 or U+2029 at `i` (E2 80 A8 or E2 80 A9).
bool isLineSeparatorAt(const std::string& text, std::size_t i) {
    // The length is checked before the two later bytes are read; masking the last bit lets A8 and
    // A9 both match.
    return static_cast<unsigned char>(text[i]) == 0xE2 && i + 2 < text.size() &&
           static_cast<unsigned char>(text[i + 1]) == 0x80 && (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xA8;
}

}  // namespace

std::string htmlText(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

// The space after the hex digits ends the CSS escape, so a digit that follows is not taken into
// it: a semicolon becomes \3b and a space.
std::string cssValue(const std::string& text) {
    std::string out;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // Bytes of UTF-8 sequences and the characters of colours pass.
        if (byte >= 0x80 || std::isalnum(byte) || std::strchr("#%(),.-+/ ", c))
            out += c;
        else
            out += hexEscape("\\%x ", byte);
    }
    return out;
}

std::string javascriptString(const std::string& text, char quote) {
    std::string out(1, quote);
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (text[i] == quote || text[i] == '\\') {
            out += '\\';
            out += text[i];
        } else if (byte < 0x20 || byte == 0x7f || text[i] == '<' || text[i] == '>') {
            out += hexEscape("\\x%02x", byte);
        } else if (isLineSeparatorAt(text, i)) {
            // They end a line inside older script parsers.
            out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            // Skips two of the three bytes; the loop steps over the third.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out + quote;
}
