// Statements of one keyword and at most one value: wait, pass and return.

#include "parser/parser.h"

// wait -> "காத்திரு" assignment
StatementPtr Parser::parseWaitStatement() {
    advance();
    return std::make_unique<WaitStatement>(parseAssignment());
}

// pass -> "விடு"
StatementPtr Parser::parsePassStatement() {
    advance();
    return std::make_unique<PassStatement>();
}

// return -> "திரும்பு" [ assignment ]     (only inside a function or method)
StatementPtr Parser::parseReturnStatement() {
    int line = advance().line;
    if (functionDepth == 0) பிழை("ஸெவோ-233", line);
    ExpressionPtr value;
    if (!check(TokenType::DEDENT) && !check(TokenType::NEWLINE)) value = parseAssignment();
    return std::make_unique<ReturnStatement>(std::move(value));
}
