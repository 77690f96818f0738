// The precedence chain from the conditional down to the prefix operators.
// Operators are words: an OPERATOR token whose text is the word. The ten
// binary levels are read by precedence climbing: an operand goes through
// one loop per level that actually occurs around it, not through a call per
// level.

#include <algorithm>
#include <string_view>

#include "parser/parser.h"

namespace {

// Binding strength of each binary word, loosest 1, tightest 10. The two
// loosest build LogicalExpression, the rest BinaryExpression.
struct BinaryWord {
    std::string_view word;
    int level;
};

constexpr BinaryWord BINARY_WORDS[] = {
    {"அல்லது", 1},     {"மற்றும்", 2},     {"கூட்டுஇருமை", 3}, {"வேறுஇருமை", 4},   {"பெருக்குஇருமை", 5},
    {"சமம்", 6},       {"சமமில்லை", 6},   {"பெரிது", 7},       {"சிறிது", 7},       {"பெரிதுசமம்", 7},
    {"சிறிதுசமம்", 7}, {"இடதுஇருமை", 8}, {"வலதுஇருமை", 8},   {"கூட்டு", 9},       {"கழி", 9},
    {"பெருக்கு", 10},  {"வகு", 10},       {"மீதி", 10},
};

constexpr int loosestLevel = 1;
constexpr int lastLogicalLevel = 2;

// 0 for every token that is no binary operator, keywords with an
// operator's text included.
int levelOf(const Token& token) {
    if (token.type != TokenType::OPERATOR) return 0;
    for (const BinaryWord& entry : BINARY_WORDS)
        if (token.value == entry.word) return entry.level;
    return 0;
}

// An operand with the depth its subtree counts for toward the tree limit.
struct Operand {
    ExpressionPtr node;
    int32_t depth;
};

// A prefix expression, its depth measured on its own.
Operand prefixOperand(Parser& parser) {
    const int32_t enclosing = parser.childTreeDepth;
    parser.childTreeDepth = 0;
    Operand operand{parser.parseUnary(), 0};
    operand.depth = parser.childTreeDepth;
    parser.childTreeDepth = enclosing;
    return operand;
}

ExpressionPtr binaryNode(ExpressionPtr left, const Token& op, ExpressionPtr right, int level) {
    ExpressionPtr node;
    if (level <= lastLogicalLevel)
        node = std::make_unique<LogicalExpression>(std::move(left), op, std::move(right));
    else
        node = std::make_unique<BinaryExpression>(std::move(left), op, std::move(right));
    node->line = op.line;
    return node;
}

// Folds every operator of `minLevel` or tighter onto `left`. Each run of
// one level groups to the left; each link nests the tree one level deeper,
// and later stages walk it recursively, so a run counts its links on top
// of its deepest operand.
Operand climb(Parser& parser, Operand left, int minLevel) {
    constexpr int32_t treeLimit = Parser::NestingGuard::treeLimit;
    for (int level = levelOf(parser.peek()); level >= minLevel; level = levelOf(parser.peek())) {
        int32_t links = 0;
        int32_t deepest = left.depth;
        while (levelOf(parser.peek()) == level) {
            const Token& op = parser.advance();
            if (parser.tooDeepLine != 0) parser.பிழை("ஸெவோ-381", parser.tooDeepLine);
            if (++links + deepest > treeLimit) parser.பிழை("ஸெவோ-381", parser.peek().line);
            Operand right = prefixOperand(parser);
            if (levelOf(parser.peek()) > level) right = climb(parser, std::move(right), level + 1);
            deepest = std::max(deepest, right.depth);
            left.node = binaryNode(std::move(left.node), op, std::move(right.node), level);
        }
        left.depth = links + deepest;
        if (left.depth > treeLimit && parser.tooDeepLine == 0) parser.tooDeepLine = std::max(parser.peek().line, 1);
    }
    return left;
}

}  // namespace

// ternary -> logic-or [ ( "?" | "எனில்" ) assignment ( ":" | "இல்லைஎனில்" ) ternary ]
ExpressionPtr Parser::parseTernary() {
    ExpressionPtr condition = parseLogicalOr();
    if (!check(TokenType::QUESTION) && !checkKeyword("எனில்")) return condition;
    NestingGuard guard(*this);
    int line = advance().line;
    ExpressionPtr thenValue = parseAssignment();
    if (!checkKeyword("இல்லைஎனில்") && !check(TokenType::COLON)) பிழை("ஸெவோ-202", peek().line);
    advance();
    ExpressionPtr elseValue = parseTernary();
    auto node = std::make_unique<TernaryExpression>(std::move(condition), std::move(thenValue), std::move(elseValue));
    node->line = line;
    return node;
}

// logic-or   -> logic-and { "அல்லது" logic-and }
// logic-and  -> bit-or { "மற்றும்" bit-or }
// bit-or     -> bit-xor { "கூட்டுஇருமை" bit-xor }
// bit-xor    -> bit-and { "வேறுஇருமை" bit-and }
// bit-and    -> equality { "பெருக்குஇருமை" equality }
// equality   -> comparison { ( "சமம்" | "சமமில்லை" ) comparison }
// comparison -> shift { ( "பெரிது" | "சிறிது" | "பெரிதுசமம்" | "சிறிதுசமம்" ) shift }
// shift      -> term { ( "இடதுஇருமை" | "வலதுஇருமை" ) term }
// term       -> factor { ( "கூட்டு" | "கழி" ) factor }
// factor     -> unary { ( "பெருக்கு" | "வகு" | "மீதி" ) unary }
ExpressionPtr Parser::parseLogicalOr() {
    const int32_t enclosing = childTreeDepth;
    Operand whole = climb(*this, prefixOperand(*this), loosestLevel);
    childTreeDepth = std::max(enclosing, whole.depth);
    return std::move(whole.node);
}

namespace {

bool isPrefixOperator(const Token& token) {
    switch (token.type) {
    case TokenType::BITWISE_NOT:
    case TokenType::UNARY_PLUS:
    case TokenType::UNARY_MINUS:
        return true;
    case TokenType::OPERATOR:
        return token.value == "கழி";
    case TokenType::KEYWORD:
        return token.value == "இல்லை";
    default:
        return false;
    }
}

}  // namespace

// unary -> ( "எதிர்இருமை" | "மிகை" | "குறை" | "கழி" | "இல்லை" ) unary | call
ExpressionPtr Parser::parseUnary() {
    if (!isPrefixOperator(peek())) return parseCall();
    NestingGuard guard(*this);
    Token op = advance();
    auto node = std::make_unique<UnaryExpression>(op, parseUnary());
    node->line = op.line;
    return node;
}
