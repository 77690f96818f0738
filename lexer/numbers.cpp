#include "lexer/char_classes.h"
#include "lexer/lexer.h"

// Digits with at most one point; "5." is a number, ".5" is a DOT and a 5.
Token Lexer::scanAsciiNumber() {
    const std::size_t start = pos;
    bool sawPoint = false;
    while (lexer_chars::isAsciiDigit(byteAt(pos)) || peek() == '.') {
        if (peek() == '.') {
            if (sawPoint) பிழை("ஸெவோ-104");
            sawPoint = true;
        }
        advance();
    }
    return finishNumber(start, true);
}

// Tamil digits are kept as written; there is no point in such a number.
Token Lexer::scanTamilNumber() {
    const std::size_t start = pos;
    while (isTamilDigitAt(pos)) advance();
    return finishNumber(start, false);
}

// A number is a percentage when '%' follows, and must otherwise stand apart
// from what follows: never glued to a word or to digits of the other script.
Token Lexer::finishNumber(std::size_t start, bool afterAsciiDigits) {
    if (peek() == '%') {
        advance();
        return Token{TokenType::PERCENT, textFrom(start), line};
    }
    const bool otherScriptDigit = afterAsciiDigits ? isTamilDigitAt(pos) : lexer_chars::isAsciiDigit(byteAt(pos));
    if (otherScriptDigit) பிழை("ஸெவோ-109");
    if (!atEndOfInput(pos) && !lexer_chars::isWhiteSpace(byteAt(pos)) && !lexer_chars::isPunctuation(byteAt(pos)))
        பிழை("ஸெவோ-108");
    return Token{TokenType::NUMBER, textFrom(start), line};
}
