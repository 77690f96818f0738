// Loops and the statements that steer them.

#include "parser/parser.h"

// while -> "சுற்று" assignment ":" block
StatementPtr Parser::parseWhileStatement() {
    advance();
    // Gives a missing condition its own code; otherwise parseAssignment would start on the colon
    // or line end.
    if (check(TokenType::NEWLINE) || check(TokenType::COLON)) பிழை("ஸெவோ-222", peek().line);
    ExpressionPtr condition = parseAssignment();
    if (!check(TokenType::COLON)) பிழை("ஸெவோ-202", peek().line);
    advance();
    // The move is only a cast: condition keeps its node until the constructor runs, after the
    // block is parsed.
    return std::make_unique<WhileStatement>(std::move(condition), parseBlockStatement(false));
}

// for -> "ஒவ்வொன்றாக" name "இல்" assignment ":" block
StatementPtr Parser::parseForStatement() {
    advance();
    if (!isValidVariableName(peek())) பிழை("ஸெவோ-223", peek().line);
    Token variable = advance();
    // Keywords pass the name check too, so with the name left out "இல்" itself becomes the
    // variable and the error comes from here.
    if (!checkKeyword("இல்")) பிழை("ஸெவோ-223", peek().line);
    advance();
    ExpressionPtr iterable = parseAssignment();
    if (!check(TokenType::COLON)) பிழை("ஸெவோ-202", peek().line);
    advance();
    return std::make_unique<ForStatement>(std::move(variable), std::move(iterable), parseBlockStatement(false));
}

// break -> "நிறுத்து"
StatementPtr Parser::parseBreakStatement() {
    advance();
    return std::make_unique<BreakStatement>();
}

// continue -> "தொடர்"
StatementPtr Parser::parseContinueStatement() {
    // The word is the whole statement; what follows is left to the caller.
    advance();
    return std::make_unique<ContinueStatement>();
}
