// Choice: if with its else-if and else branches, and switch.

#include "parser/parser.h"

namespace {

bool startsWithoutCondition(const Parser& parser) {
    return parser.check(TokenType::NEWLINE) || parser.check(TokenType::COLON);
}

}  // namespace

// if -> ( "எனில்" | "இல்லைஎனில்" ) assignment ":" block
//       [ "இல்லைஎனில்" ... | "இல்லை" ":" block ]
StatementPtr Parser::parseIfStatement() {
    advance();
    if (startsWithoutCondition(*this)) பிழை("ஸெவோ-221", peek().line);
    ExpressionPtr condition = parseAssignment();
    if (!check(TokenType::COLON)) பிழை("ஸெவோ-202", peek().line);
    advance();
    BlockPtr thenBranch = parseBlockStatement(false);
    StatementPtr elseBranch;
    if (checkKeyword("இல்லைஎனில்")) {
        NestingGuard link(*this);  // each else-if nests one level deeper
        elseBranch = parseIfStatement();
    } else if (checkKeyword("இல்லை")) {
        advance();
        if (!check(TokenType::COLON)) பிழை("ஸெவோ-202", peek().line);
        advance();
        elseBranch = parseBlockStatement(false);
    }
    return std::make_unique<IfStatement>(std::move(condition), std::move(thenBranch), std::move(elseBranch));
}

// switch -> "தேர்வு" assignment ":" NEWLINE INDENT
//           { "நிலை" assignment ":" block | "மற்றவை" ":" block } DEDENT
StatementPtr Parser::parseSwitchStatement() {
    int line = advance().line;
    ExpressionPtr subject = parseAssignment();
    if (!check(TokenType::COLON)) பிழை("ஸெவோ-202", line);
    advance();
    if (!check(TokenType::NEWLINE)) பிழை("ஸெவோ-202", line);
    skipNewlines();
    if (!check(TokenType::INDENT)) பிழை("ஸெவோ-202", line);
    advance();
    SwitchCases cases;
    BlockPtr defaultBlock;
    for (;;) {
        skipNewlines();
        if (check(TokenType::DEDENT)) break;
        if (is_at_end()) பிழை("ஸெவோ-292", peek().line);
        if (checkKeyword("நிலை")) {
            advance();
            ExpressionPtr value = parseAssignment();
            if (!check(TokenType::COLON)) பிழை("ஸெவோ-202", peek().line);
            advance();
            cases.emplace_back(std::move(value), parseBlockStatement(false));
        } else if (checkKeyword("மற்றவை")) {
            advance();
            if (!check(TokenType::COLON)) பிழை("ஸெவோ-202", peek().line);
            advance();
            if (defaultBlock) பிழை("ஸெவோ-225", peek().line);
            defaultBlock = parseBlockStatement(false);
        } else {
            பிழை("ஸெவோ-224", peek().line);
        }
    }
    advance();
    return std::make_unique<SwitchStatement>(std::move(subject), std::move(cases), std::move(defaultBlock));
}
