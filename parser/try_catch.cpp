// Try and catch.

#include "parser/parser.h"

namespace {

// Parses a try block and its catch block into one node, with the name the catch block gives the
// error; this default stands when the source gives none.
const char* defaultErrorName = "பிழை";

}  // namespace

// try -> "முயற்சி" ":" block "பிடி" [ name | "(" [ name ] ")" ] ":" block
StatementPtr Parser::parseTryCatchStatement() {
    advance();
    if (!check(TokenType::COLON)) பிழை("ஸெவோ-202", peek().line);
    advance();
    BlockPtr tryBlock = parseBlockStatement(false);
    if (!checkKeyword("பிடி")) பிழை("ஸெவோ-210", peek().line);
    advance();
    std::string errorName = defaultErrorName;
    // The name is optional in both forms, so empty parentheses keep the default. Once a
    // parenthesis opens, it must close before the colon, and a missing one is reported at its
    // opening line.
    if (check(TokenType::LPAREN)) {
        int openLine = advance().line;
        if (isValidVariableName(peek())) errorName = advance().value;
        consume(TokenType::RPAREN, "ஸெவோ-204", openLine);
    } else if (isValidVariableName(peek())) {
        errorName = advance().value;
    }
    if (!check(TokenType::COLON)) பிழை("ஸெவோ-202", peek().line);
    advance();
    BlockPtr catchBlock = parseBlockStatement(false);
    return std::make_unique<TryCatchStatement>(std::move(tryBlock), std::move(catchBlock), std::move(errorName));
}
