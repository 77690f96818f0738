#include "lexer/char_classes.h"
#include "lexer/lexer.h"

namespace {

// The comment mark "ஃ"; doubled it opens and closes a block comment.
constexpr const char* COMMENT_MARK = "\xE0\xAE\x83";
constexpr const char* BLOCK_COMMENT_MARK = "\xE0\xAE\x83\xE0\xAE\x83";

}  // namespace

Token Lexer::getNextToken() {
    for (;;) {
        skipWhitespace();
        if (peek() == '\n') {
            ++pos;
            return Token{TokenType::NEWLINE, "\\n", line++};
        }
        if (!startsWith(pos, COMMENT_MARK)) break;
        skipComment();
    }
    const unsigned char first = byteAt(pos);
    // A NUL inside the text is a stray symbol, not its end: taking it as the
    // end would drop every line after it without a word.
    if (pos < source.size() && first == '\0') பிழை("ஸெவோ-101");
    if (atEndOfInput(pos)) return Token{TokenType::END_OF_FILE, "", line};
    if (first == '\'') return scanCharLiteral();
    if (first == '"') return scanStringLiteral();
    if (lexer_chars::isAsciiDigit(first)) return scanAsciiNumber();
    if (lexer_chars::isPunctuation(first)) return scanPunctuation();
    if (isTamilDigitAt(pos)) return scanTamilNumber();
    return scanWord();
}

// A block comment may span lines; every line feed inside it still counts.
// A line comment stops before its line feed, which then ends the line.
void Lexer::skipComment() {
    if (startsWith(pos, BLOCK_COMMENT_MARK)) {
        const std::size_t bodyStart = pos + 6;
        const std::size_t close = source.find(BLOCK_COMMENT_MARK, bodyStart);
        if (close == std::string::npos) பிழை("ஸெவோ-118");
        // The body is text too: a broken character in it is reported at
        // its own line.
        for (std::size_t at = bodyStart; at < close;) {
            const auto byte = static_cast<unsigned char>(source[at]);
            if (byte == '\n') ++line;
            at += byte < 0x80 ? 1 : characterLength(at);
        }
        pos = close + 6;
        return;
    }
    while (!atEndOfInput(pos) && source[pos] != '\n') advance();
}

namespace {

struct PunctuationKind {
    char character;
    TokenType kind;
};

constexpr PunctuationKind PUNCTUATION_KINDS[] = {
    {'(', TokenType::LPAREN},   {')', TokenType::RPAREN},   {':', TokenType::COLON},
    {'?', TokenType::QUESTION}, {'.', TokenType::DOT},      {'[', TokenType::LBRACKET},
    {']', TokenType::RBRACKET}, {'{', TokenType::LBRACE},   {'}', TokenType::RBRACE},
    {';', TokenType::NEWLINE},  {',', TokenType::COMMA},    {'=', TokenType::ASSIGN},
    {'*', TokenType::STAR},
};

}  // namespace

// ';' is a NEWLINE that leaves the line counter alone; "=>" is the one
// operator written with symbols.
Token Lexer::scanPunctuation() {
    const std::size_t start = pos;
    const char character = advance();
    if (character == '=' && peek() == '>') {
        advance();
        return Token{TokenType::OPERATOR, "=>", line};
    }
    TokenType kind = TokenType::INVALID;
    for (const PunctuationKind& entry : PUNCTUATION_KINDS)
        if (entry.character == character) kind = entry.kind;
    return Token{kind, textFrom(start), line};
}
