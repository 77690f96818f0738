// The precedence chain from the conditional down to the prefix operators.
// Operators are words: an OPERATOR token whose text is the word.

#include "parser/parser.h"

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

// One left-grouping binary level: operand { word operand }. Each link nests
// the tree one level deeper, and later stages walk it recursively.
ExpressionPtr Parser::parseBinaryLevel(ExpressionPtr (Parser::*operand)(),
                                       std::initializer_list<std::string_view> operatorWords, bool logical) {
    NestingGuard chain(*this, 0);
    ExpressionPtr left = (this->*operand)();
    while (match(operatorWords)) {
        Token op = tokens[current - 1];
        chain.deeper();
        ExpressionPtr right = (this->*operand)();
        ExpressionPtr node;
        if (logical)
            node = std::make_unique<LogicalExpression>(std::move(left), op, std::move(right));
        else
            node = std::make_unique<BinaryExpression>(std::move(left), op, std::move(right));
        node->line = op.line;
        left = std::move(node);
    }
    return left;
}

// logic-or -> logic-and { "அல்லது" logic-and }
ExpressionPtr Parser::parseLogicalOr() { return parseBinaryLevel(&Parser::parseLogicalAnd, {"அல்லது"}, true); }

// logic-and -> bit-or { "மற்றும்" bit-or }
ExpressionPtr Parser::parseLogicalAnd() { return parseBinaryLevel(&Parser::parseBitwiseOr, {"மற்றும்"}, true); }

// bit-or -> bit-xor { "கூட்டுஇருமை" bit-xor }
ExpressionPtr Parser::parseBitwiseOr() { return parseBinaryLevel(&Parser::parseBitwiseXor, {"கூட்டுஇருமை"}, false); }

// bit-xor -> bit-and { "வேறுஇருமை" bit-and }
ExpressionPtr Parser::parseBitwiseXor() { return parseBinaryLevel(&Parser::parseBitwiseAnd, {"வேறுஇருமை"}, false); }

// bit-and -> equality { "பெருக்குஇருமை" equality }
ExpressionPtr Parser::parseBitwiseAnd() { return parseBinaryLevel(&Parser::parseEquality, {"பெருக்குஇருமை"}, false); }

// equality -> comparison { ( "சமம்" | "சமமில்லை" ) comparison }
ExpressionPtr Parser::parseEquality() {
    return parseBinaryLevel(&Parser::parseComparison, {"சமம்", "சமமில்லை"}, false);
}

// comparison -> shift { ( "பெரிது" | "சிறிது" | "பெரிதுசமம்" | "சிறிதுசமம்" ) shift }
ExpressionPtr Parser::parseComparison() {
    return parseBinaryLevel(&Parser::parseShift, {"பெரிது", "சிறிது", "பெரிதுசமம்", "சிறிதுசமம்"}, false);
}

// shift -> term { ( "இடதுஇருமை" | "வலதுஇருமை" ) term }
ExpressionPtr Parser::parseShift() {
    return parseBinaryLevel(&Parser::parseTerm, {"இடதுஇருமை", "வலதுஇருமை"}, false);
}

// term -> factor { ( "கூட்டு" | "கழி" ) factor }
ExpressionPtr Parser::parseTerm() { return parseBinaryLevel(&Parser::parseFactor, {"கூட்டு", "கழி"}, false); }

// factor -> unary { ( "பெருக்கு" | "வகு" | "மீதி" ) unary }
ExpressionPtr Parser::parseFactor() {
    return parseBinaryLevel(&Parser::parseUnary, {"பெருக்கு", "வகு", "மீதி"}, false);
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
