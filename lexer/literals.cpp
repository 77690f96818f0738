#include "lexer/lexer.h"

// No escapes in a character literal, and it may hold more than one
// character; it may not cross a line.
Token Lexer::scanCharLiteral() {
    advance();
    if (pos >= source.size()) பிழை("ஸெவோ-103");
    if (peek() == '\'') பிழை("ஸெவோ-105");
    const std::size_t start = pos;
    while (peek() != '\'') {
        if (atEndOfInput(pos) || peek() == '\n') பிழை("ஸெவோ-103");
        advance();
    }
    const std::string_view text = textFrom(start);
    advance();
    return Token{TokenType::CHAR, text, line};
}

// Escapes stay as written, backslash included: later stages give them their
// meaning. Only an escaped character is skipped over when looking for the
// closing quote. Line feeds inside count, so later tokens keep true lines.
Token Lexer::scanStringLiteral() {
    advance();
    const std::size_t start = pos;
    for (;;) {
        if (atEndOfInput(pos)) பிழை("ஸெவோ-102");
        if (peek() == '"') {
            const std::string_view text = textFrom(start);
            advance();
            return Token{TokenType::STRING, text, line};
        }
        if (peek() == '\\') {
            advance();
            if (atEndOfInput(pos)) continue;
        }
        if (advance() == '\n') ++line;
    }
}
