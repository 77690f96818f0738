// List literals, map literals and "வினை" lambdas. Line breaks and
// indentation may stand anywhere between their items.

#include "parser/parser.h"

// list -> "[" [ assignment { "," assignment } [ "," ] ] "]"
ExpressionPtr Parser::parseListLiteral(int line) {
    auto list = std::make_unique<ListLiteral>();
    // Nested lists push onto the same vector, so only the items from here up belong to this one.
    // In [1, [2, 3]] the inner list starts at the outer base plus 1, takes 2 and 3 off, and leaves
    // the 1 in place.
    const std::size_t base = pendingExpressions.size();
    skipLayout();
    while (!check(TokenType::RBRACKET)) {
        pendingExpressions.push_back(parseAssignment());
        skipLayout();
        if (check(TokenType::COMMA)) {
            advance();
            skipLayout();
            // A trailing comma is allowed before the bracket. At the end of input the loop stops
            // as well, leaving the consume below to fail with the opening line.
            if (check(TokenType::RBRACKET) || is_at_end()) break;
            continue;
        }
        if (is_at_end()) பிழை("ஸெவோ-205", line);
        if (!check(TokenType::RBRACKET)) பிழை("ஸெவோ-207", peek().line);
    }
    consume(TokenType::RBRACKET, "ஸெவோ-205", line);
    list->elements = takePending(pendingExpressions, base);
    return list;
}

// map -> "{" [ key ":" assignment { "," key ":" assignment } [ "," ] ] "}"
// key -> IDENTIFIER | STRING
ExpressionPtr Parser::parseMapLiteral(int line) {
    MapEntries entries;
    for (;;) {
        skipLayout();
        // Ends an empty map and also one with a trailing comma, since the loop returns here after
        // a comma.
        if (check(TokenType::RBRACE)) break;
        if (!check(TokenType::IDENTIFIER) && !check(TokenType::STRING)) பிழை("ஸெவோ-212", peek().line);
        std::string key = advance().value;
        // No layout is skipped between key and colon, so a line break there is an error; after the
        // colon it is allowed.
        if (!check(TokenType::COLON)) பிழை("ஸெவோ-202", peek().line);
        advance();
        skipLayout();
        ExpressionPtr value = parseAssignment();
        entries.emplace_back(std::move(key), std::move(value));
        skipLayout();
        if (!check(TokenType::COMMA)) break;
        advance();
    }
    skipLayout();
    consume(TokenType::RBRACE, "ஸெவோ-206", line);
    return std::make_unique<MapLiteral>(std::move(entries));
}

// lambda -> "வினை" [ "(" ] [ name { [ "," ] name } [ "," ] ] [ ")" ] ":" assignment
ExpressionPtr Parser::parseLambdaExpression() {
    advance();
    bool parenthesised = check(TokenType::LPAREN);
    int openLine = parenthesised ? advance().line : 0;
    std::vector<NodeToken> params;
    if (!check(TokenType::RPAREN) && !check(TokenType::COLON)) {
        do {
            skipNewlines();
            if (isValidVariableName(peek())) params.push_back(advance());
            // The comma is optional: "a b" and "a, b" both give two parameters.
            if (check(TokenType::COMMA)) advance();
            skipNewlines();
        } while (isValidVariableName(peek()));
    }
    if (parenthesised) consume(TokenType::RPAREN, "ஸெவோ-204", openLine);
    consume(TokenType::COLON, "ஸெவோ-202");
    return std::make_unique<LambdaExpression>(std::move(params), parseAssignment());
}

namespace {

struct Escape {
    char written;
    char byte;
};

// The '0' entry yields a zero byte, so decoded text can hold one in the middle and its length must
// come from the string.
const Escape STRING_ESCAPES[] = {
    {'"', '"'}, {'\'', '\''}, {'0', '\0'}, {'\\', '\\'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'},
};

}  // namespace

// A backslash before any other character stays, and the character is read
// on its own; a trailing backslash stays too.
std::string StringLiteral::text() const {
    std::string bytes;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            bool decoded = false;
            for (const Escape& escape : STRING_ESCAPES) {
                if (value[i + 1] != escape.written) continue;
                bytes += escape.byte;
                // Steps past the escaped character, which then cannot start another escape: two
                // backslashes and an n give one backslash and an n, not a newline.
                ++i;
                decoded = true;
                break;
            }
            if (decoded) continue;
        }
        bytes += value[i];
    }
    return bytes;
}
