// The print statement, with or without parentheses around its items.

#include "parser/parser.h"

// print -> "அச்சிடு" "(" [ assignment { "," assignment } ] ")"
//        | "அச்சிடு" assignment { "," assignment }
StatementPtr Parser::parsePrintStatement() {
    advance();
    bool parenthesised = check(TokenType::LPAREN);
    int openLine = parenthesised ? advance().line : 0;
    const std::size_t base = pendingExpressions.size();
    if (!(parenthesised && check(TokenType::RPAREN))) {
        pendingExpressions.push_back(parseAssignment());
        while (check(TokenType::COMMA)) {
            advance();
            pendingExpressions.push_back(parseAssignment());
        }
    }
    if (parenthesised) consume(TokenType::RPAREN, "ஸெவோ-204", openLine);
    return std::make_unique<PrintStatement>(takePending(pendingExpressions, base));
}
