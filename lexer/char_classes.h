#pragma once

// Byte classes the scanner decides by. Bytes of 0x80 and above belong to none
// of them: every non-ASCII character is a word character.

namespace lexer_chars {

// Space, tab, line feed, vertical tab, form feed, carriage return.
inline bool isWhiteSpace(unsigned char byte) {
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

// The thirteen characters that are tokens on their own.
inline bool isPunctuation(unsigned char byte) {
    switch (byte) {
        case '(': case ')': case '{': case '}': case ';': case '=': case ',':
        case ':': case '?': case '.': case '[': case ']': case '*':
            return true;
        default:
            return false;
    }
}

inline bool isAsciiDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

// ASCII that may stand in a word: letters, digits and '_'.
inline bool isAsciiWordByte(unsigned char byte) {
    return isAsciiDigit(byte) || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte == '_';
}

}  // namespace lexer_chars
