// A statement that begins with an expression. Before parsing it, a few
// shapes that are certain mistakes are reported by what the line holds, so
// the message names the mistake rather than the token where parsing broke.

#include "parser/parser.h"

namespace {

// The tokens of the statement's first line, from the cursor on.
template <typename Visit>
void scanLine(const Parser& parser, Visit visit) {
    int line = parser.peek().line;
    for (size_t i = static_cast<size_t>(parser.current); i < parser.tokens.size(); ++i) {
        const Token& token = parser.tokens[i];
        if (token.type == TokenType::NEWLINE || token.line != line) return;
        visit(token);
    }
}

// A "வினை" lambda with its ':' on the statement's own line.
bool lambdaColonOnLine(const Parser& parser) {
    bool seenLambda = false;
    bool found = false;
    scanLine(parser, [&](const Token& token) {
        if (token.value == "வினை") seenLambda = true;
        if (seenLambda && token.type == TokenType::COLON) found = true;
    });
    return found;
}

bool closingBracketOnLine(const Parser& parser) {
    bool found = false;
    scanLine(parser, [&](const Token& token) { found = found || token.type == TokenType::RBRACKET; });
    return found;
}

}  // namespace

// expression statement -> expression   (a field "name = value" in a structure)
StatementPtr Parser::parseExpressionFallback(bool inStruct) {
    const Token& first = peek();
    const Token* next = lookAhead(1);
    if (lambdaColonOnLine(*this)) பிழை("ஸெவோ-234", first.line);
    switch (first.type) {
    case TokenType::IDENTIFIER:
        if (next && next->line == first.line &&
            (next->type == TokenType::NUMBER || next->type == TokenType::STRING || next->type == TokenType::LBRACE))
            பிழை("ஸெவோ-208", first.line);
        break;
    case TokenType::RPAREN:
    case TokenType::RBRACKET:
    case TokenType::RBRACE:
        பிழை("ஸெவோ-209", first.line);
    case TokenType::NUMBER:
    case TokenType::COMMA:
        if (closingBracketOnLine(*this)) பிழை("ஸெவோ-209", first.line);
        break;
    default:
        break;
    }
    if (inStruct && first.type == TokenType::IDENTIFIER && next && next->type == TokenType::ASSIGN) {
        advance();
        advance();
        return std::make_unique<VarDeclaration>(first.value, parseAssignment(), VarType::Auto);
    }
    ExpressionPtr expression = parseAssignment();
    if (inStruct) பிழை("ஸெவோ-210", peek().line);
    return parseExpressionStatement(std::move(expression));
}

// Only expressions with an effect may stand alone. A widget in an expression
// slot comes back as the statement it always was.
StatementPtr Parser::parseExpressionStatement(ExpressionPtr expression) {
    Expression* e = expression.get();
    if (!e) பிழை("ஸெவோ-201", peek().line);
    // Assignments and calls first: they are nearly every statement.
    if (dynamic_cast<AssignmentExpression*>(e) || dynamic_cast<CallExpression*>(e))
        return std::make_unique<ExpressionStatement>(std::move(expression));
    if (auto* widget = dynamic_cast<WidgetExpression*>(e); widget && dynamic_cast<WidgetNode*>(widget->widget.get()))
        return std::move(widget->widget);
    if (dynamic_cast<SetMemberExpression*>(e) ||
        dynamic_cast<RTDBInsertExpression*>(e) || dynamic_cast<RTDBUpdateExpression*>(e) ||
        dynamic_cast<RTDBDeleteExpression*>(e))
        return std::make_unique<ExpressionStatement>(std::move(expression));
    பிழை("ஸெவோ-201", peek().line);
}

ExpressionPtr Parser::parseExpression() { return parseAssignment(); }
