// Choice: if with its else-if and else branches, and switch.

#include <utility>
#include <vector>

#include "parser/parser.h"

namespace {

bool startsWithoutCondition(const Parser& parser) {
    return parser.check(TokenType::NEWLINE) || parser.check(TokenType::COLON);
}

}  // namespace

// if -> ( "எனில்" | "இல்லைஎனில்" ) assignment ":" block
//       [ "இல்லைஎனில்" ... | "இல்லை" ":" block ]
// The else-if links are read in a loop, however many there are; the tree
// still nests each one in the else branch of the one before.
StatementPtr Parser::parseIfStatement() {
    NestingGuard chain(*this, 0);
    std::vector<std::pair<ExpressionPtr, BlockPtr>> branches;
    branches.push_back(parseConditionalBranch());
    StatementPtr elseBranch;
    for (;;) {
        if (checkKeyword("இல்லைஎனில்")) {
            chain.deeper();
            branches.push_back(parseConditionalBranch());
            continue;
        }
        if (checkKeyword("இல்லை")) {
            advance();
            if (!check(TokenType::COLON)) பிழை("ஸெவோ-202", peek().line);
            advance();
            elseBranch = parseBlockStatement(false);
        }
        break;
    }
    for (auto branch = branches.rbegin(); branch != branches.rend(); ++branch)
        elseBranch = std::make_unique<IfStatement>(std::move(branch->first), std::move(branch->second),
                                                   std::move(elseBranch));
    return elseBranch;
}

// The word, the condition, ":" and the block of one if or else-if.
std::pair<ExpressionPtr, BlockPtr> Parser::parseConditionalBranch() {
    advance();
    if (startsWithoutCondition(*this)) பிழை("ஸெவோ-221", peek().line);
    ExpressionPtr condition = parseAssignment();
    if (!check(TokenType::COLON)) பிழை("ஸெவோ-202", peek().line);
    advance();
    BlockPtr block = parseBlockStatement(false);
    return {std::move(condition), std::move(block)};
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
