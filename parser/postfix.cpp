// Calls, member access and indexing after a primary expression, applied left
// to right, and the replacement of a known enumeration member by its number.

#include <string>

#include "parser/parser.h"

namespace {

// Wraps a primary expression in one node per suffix, so a.b[0](x) becomes a call on an index on a
// member access. parseCall hands the tree built so far to each new node as its child;
// parseArguments and parseIndexExpression start after the opening bracket and consume the closing
// one. On a dot, enumerationMember is tried first and gives null unless the object is a bare name
// in enumDefinitions that lists the member.
ExpressionPtr enumerationMember(const Parser& parser, const Expression& object, const Token& member) {
    auto* name = dynamic_cast<const VariableAccess*>(&object);
    if (!name) return nullptr;
    auto enumeration = parser.enumDefinitions.find(name->name);
    if (enumeration == parser.enumDefinitions.end()) return nullptr;
    auto value = enumeration->second.find(member.value);
    if (value == enumeration->second.end()) return nullptr;
    return std::make_unique<NumberLiteral>(std::to_string(value->second));
}

}  // namespace

// call -> primary { "." name | "[" assignment "]" | "(" arguments ")" }
ExpressionPtr Parser::parseCall() {
    // The loop does not recurse, yet each suffix node deepens the tree by a level, so deeper()
    // counts it against the limit before the node is built.
    NestingGuard chain(*this, 0);
    ExpressionPtr expression = parsePrimary();
    for (;;) {
        if (check(TokenType::DOT) || check(TokenType::RESERVED_13)) {
            advance();
            if (!isValidVariableName(peek())) பிழை("ஸெவோ-210", peek().line);
            Token member = advance();
            if (ExpressionPtr number = enumerationMember(*this, *expression, member)) {
                // A number replaces the name here without adding a level, so deeper() is skipped.
                expression = std::move(number);
                continue;
            }
            chain.deeper();
            expression = std::make_unique<GetExpression>(std::move(expression), member);
            expression->line = member.line;
        } else if (check(TokenType::LBRACKET)) {
            int line = advance().line;
            chain.deeper();
            expression = parseIndexExpression(std::move(expression), line);
        } else if (check(TokenType::LPAREN)) {
            int line = advance().line;
            chain.deeper();
            auto call = std::make_unique<CallExpression>(std::move(expression), parseArguments(line));
            call->line = line;
            expression = std::move(call);
        } else {
            return expression;
        }
    }
}

// arguments -> { argument [ "," ] } ")"     (line breaks and indentation
// between arguments are passed over)
// argument  -> any-token ":" assignment | assignment
ExpressionList Parser::parseArguments(int line) {
    // Nested calls push onto the same list, so base marks where this call's arguments begin: in
    // f(a, g(b)), if f starts at 0, g starts at 1 and takes only b.
    const std::size_t base = pendingExpressions.size();
    while (!check(TokenType::RPAREN) && !is_at_end()) {
        skipNewlines();
        while (check(TokenType::INDENT) || check(TokenType::DEDENT)) advance();
        // Catches leading and repeated commas, so f(a,,b) yields two arguments.
        if (check(TokenType::NEWLINE) || check(TokenType::COMMA)) {
            advance();
            continue;
        }
        if (check(TokenType::RPAREN) || is_at_end()) break;
        const Token* next = lookAhead(1);
        // The kind of the token before the colon is not checked, so keywords can name arguments
        // too.
        if (next && next->type == TokenType::COLON) {
            std::string name = advance().value;
            consume(TokenType::COLON, "ஸெவோ-202", peek().line);
            pendingExpressions.push_back(std::make_unique<NamedArgumentExpression>(name, parseAssignment()));
        } else {
            pendingExpressions.push_back(parseAssignment());
        }
        if (check(TokenType::COMMA)) advance();
        skipNewlines();
    }
    // A missing parenthesis is reported at the line of the opening one, even when the tokens ran
    // out much later.
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
    return takePending(pendingExpressions, base);
}

// index -> "[" assignment "]"
ExpressionPtr Parser::parseIndexExpression(ExpressionPtr object, int line) {
    ExpressionPtr index = parseAssignment();
    consume(TokenType::RBRACKET, "ஸெவோ-205", line);
    auto node = std::make_unique<IndexExpression>(std::move(object), std::move(index));
    node->line = line;
    return node;
}
