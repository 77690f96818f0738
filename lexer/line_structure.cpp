#include <string>

#include "lexer/huge_pages.h"
#include "lexer/lexer.h"

TokenList Lexer::tokenize() {
    std::vector<Token> tokens;
    // About one token in eight bytes of everyday code; more just grows.
    tokens.reserve(source.size() / 8 + 16);
    preferHugePages(tokens.data(), tokens.capacity() * sizeof(Token));
    // An editor's byte-order mark says only that the text is UTF-8.
    if (startsWith(0, "\xEF\xBB\xBF")) pos = 3;
    while (pos < source.size()) {
        if (atLineStart && !handleLineStart(tokens)) continue;
        Token token = getNextToken();
        if (token.type == TokenType::END_OF_FILE) break;
        if (token.type == TokenType::NEWLINE) atLineStart = true;
        tokens.push_back(std::move(token));
    }
    closeOpenLevels(tokens);
    tokens.push_back(Token{TokenType::END_OF_FILE, "", line});
    return TokenList(kept, std::move(tokens));
}

// Measures the line that begins at the scan position. Returns false when the
// line gives no token here: blanks up to the end, a blank line, or a line
// comment (the flag then stays set for the line after it).
bool Lexer::handleLineStart(std::vector<Token>& tokens) {
    lineStart = pos;
    bool sawSpace = false, sawTab = false;
    std::size_t blanksEnd = pos;
    for (; blanksEnd < source.size() && (source[blanksEnd] == ' ' || source[blanksEnd] == '\t'); ++blanksEnd)
        (source[blanksEnd] == ' ' ? sawSpace : sawTab) = true;
    if (sawSpace && sawTab) பிழை("ஸெவோ-110");
    const int64_t width = getCurrentIndent();
    // By bytes, not by width, so that nothing after a tab is skipped.
    pos = blanksEnd;
    if (pos >= source.size()) return false;
    if (source[pos] == '\n') {
        ++line;
        ++pos;
        return false;
    }
    if (startsWith(pos, "\xE0\xAE\x83\xE0\xAE\x83")) {
        // A block comment's closing line is not measured: the scanner reads
        // the comment and whatever follows it.
        atLineStart = false;
        return true;
    }
    if (startsWith(pos, "\xE0\xAE\x83")) {
        while (!atEndOfInput(pos) && source[pos] != '\n') advance();
        return false;
    }
    atLineStart = false;
    compareIndentation(width, tokens);
    return true;
}

// Any deeper width opens a level; a shallower one must land on an open level.
void Lexer::compareIndentation(int64_t width, std::vector<Token>& tokens) {
    if (width > indentStack.back()) {
        indentStack.push_back(width);
        tokens.push_back(Token{TokenType::INDENT, widthText(width), line});
        return;
    }
    while (width < indentStack.back()) {
        indentStack.pop_back();
        tokens.push_back(Token{TokenType::DEDENT, widthText(indentStack.back()), line});
        if (width > indentStack.back()) பிழை("ஸெவோ-111");
    }
}

void Lexer::closeOpenLevels(std::vector<Token>& tokens) {
    while (indentStack.back() > 0) {
        indentStack.pop_back();
        tokens.push_back(Token{TokenType::DEDENT, "0", line});
    }
}

TokenView Lexer::widthText(int64_t width) {
    auto [entry, added] = kept->widthTexts.try_emplace(width);
    if (added) entry->second = std::to_string(width);
    return TokenView(std::string_view(entry->second));
}
