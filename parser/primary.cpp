// Primary expressions: literals, colours, names, groupings, list and map
// literals, lambdas, and widgets standing where a value is expected.

#include "parser/parser.h"

namespace {

template <typename Node>
ExpressionPtr literal(const Token& token, int32_t line) {
    auto node = std::make_unique<Node>(token.value);
    node->line = line;
    return node;
}

// Kinds that are widgets when '(' follows and plain names otherwise.
bool isWidgetOrNameKind(TokenType type) {
    switch (type) {
    case TokenType::HEADER:
    case TokenType::UI_BODY:
    case TokenType::HEIGHT:
    case TokenType::WIDTH:
    case TokenType::STYLE:
    case TokenType::ON_PRESS:
        return true;
    default:
        return false;
    }
}

ExpressionPtr nameAt(const Token& token, int32_t line) {
    auto node = std::make_unique<VariableAccess>(token.value);
    node->line = line;
    return node;
}

ExpressionPtr colour(std::string text, bool isHex, int32_t line) {
    auto node = std::make_unique<ColorExpression>(std::move(text), isHex);
    node->line = line;
    return node;
}

}  // namespace

// primary -> "வினை" lambda | rtdb-expression | "நிறம்" "." name | NUMBER
//          | STRING | CHAR | BOOLEAN | PERCENT | "[" list | "{" map
//          | KEYWORD | IDENTIFIER | widget | "(" assignment ")"
ExpressionPtr Parser::parsePrimary() {
    const Token& token = peek();
    const Token* next = lookAhead(1);
    if (checkKeyword("வினை")) {
        ExpressionPtr lambda = parseLambdaExpression();
        lambda->line = token.line;
        return lambda;
    }
    switch (token.type) {
    case TokenType::RTDB_INSERT:
        return parseRTDBInsertExpression();
    case TokenType::RTDB_UPDATE:
        return parseRTDBUpdateExpression();
    case TokenType::RTDB_DELETE:
        return parseRTDBDeleteExpression();
    default:
        break;
    }
    if (token.type == TokenType::BACKGROUND && token.value == "நிறம்" && next && next->type == TokenType::DOT)
        return parseColourName();
    switch (token.type) {
    case TokenType::NUMBER:
        advance();
        if (token.value.find('.') != std::string::npos) return literal<DoubleLiteral>(token, token.line);
        return literal<NumberLiteral>(token, token.line);
    case TokenType::STRING:
        advance();
        if (!token.value.empty() && token.value[0] == '#') return colour(token.value, true, token.line);
        return literal<StringLiteral>(token, token.line);
    case TokenType::CHAR:
        advance();
        return literal<CharLiteral>(token, token.line);
    case TokenType::BOOLEAN:
        advance();
        return literal<BooleanLiteral>(token, token.line);
    case TokenType::PERCENT:
        advance();
        return literal<PercentageLiteral>(token, token.line);
    case TokenType::LBRACKET: {
        advance();
        ExpressionPtr list = parseListLiteral(token.line);
        list->line = token.line;
        return list;
    }
    case TokenType::LBRACE: {
        advance();
        ExpressionPtr map = parseMapLiteral(token.line);
        map->line = token.line;
        return map;
    }
    // A keyword used as a name ("இப்போதுநேரம்", a builtin named without
    // "()") keeps its line, so that a report about it points there.
    case TokenType::KEYWORD:
    case TokenType::IDENTIFIER:
    case TokenType::DEFINITION:
    case TokenType::PAGE:
    case TokenType::NAVIGATE:
        advance();
        return nameAt(token, token.line);
    default:
        break;
    }
    if (isWidgetToken(token)) return parseWidgetOrName();
    if (token.type == TokenType::LPAREN) return parseGrouping();
    if (isWidgetOrNameKind(token.type)) return parseWidgetOrName();
    பிழை("ஸெவோ-201", token.line);
}

// colour -> "நிறம்" "." IDENTIFIER
ExpressionPtr Parser::parseColourName() {
    const int32_t line = advance().line;
    advance();
    if (!check(TokenType::IDENTIFIER)) பிழை("ஸெவோ-210", peek().line);
    return colour(advance().value, false, line);
}

// A widget word is a widget when '(' follows it, across line breaks only;
// otherwise it is a plain name.
ExpressionPtr Parser::parseWidgetOrName() {
    size_t i = static_cast<size_t>(current) + 1;
    while (i < tokens.size() && tokens[i].type == TokenType::NEWLINE) ++i;
    if (i < tokens.size() && tokens[i].type == TokenType::LPAREN)
        return std::make_unique<WidgetExpression>(parseWidget());
    const Token& word = advance();
    return nameAt(word, word.line);
}

// grouping -> "(" assignment ")"
ExpressionPtr Parser::parseGrouping() {
    int line = advance().line;
    ExpressionPtr inner = parseAssignment();
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
    auto node = std::make_unique<GroupingExpression>(std::move(inner));
    node->line = line;
    return node;
}
