#include "lexer/lexer.h"

// No escapes in a character literal, and it may hold more than one
// character; it may not cross a line.
Token Lexer::scanCharLiteral() {
    advance();
    if (pos >= source.size()) பிழை("ஸெவோ-103");
    if (peek() == '\'') பிழை("ஸெவோ-105");
    std::string text;
    while (peek() != '\'') {
        if (atEndOfInput(pos) || peek() == '\n') பிழை("ஸெவோ-103");
        text += takeCharacter();
    }
    advance();
    return Token{TokenType::CHAR, text, line};
}

// Escapes stay as written, backslash included: later stages give them their
// meaning. Only an escaped character is skipped over when looking for the
// closing quote. Line feeds inside count, so later tokens keep true lines.
Token Lexer::scanStringLiteral() {
    advance();
    std::string text;
    for (;;) {
        if (atEndOfInput(pos)) பிழை("ஸெவோ-102");
        if (peek() == '"') {
            advance();
            return Token{TokenType::STRING, text, line};
        }
        if (peek() == '\\') {
            text += takeCharacter();
            if (atEndOfInput(pos)) continue;
        }
        const std::string character = takeCharacter();
        if (character == "\n") ++line;
        text += character;
    }
}
