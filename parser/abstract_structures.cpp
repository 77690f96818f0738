// Abstract structures: method signatures that a structure naming one as its
// parent must implement.

#include "parser/parser.h"

namespace {

bool isMethodName(const Token& token) { return token.type == TokenType::IDENTIFIER; }

}  // namespace

// abstract -> "வடிவமைப்பு" IDENTIFIER ":" NEWLINE INDENT { signature } DEDENT
// signature -> "செயல்" IDENTIFIER "(" parameters [ ":" "விடு" ] NEWLINE
StatementPtr Parser::parseAbstractStructStatement() {
    advance();
    if (!check(TokenType::IDENTIFIER)) பிழை("ஸெவோ-210", peek().line);
    Token name = advance();
    expectColonNewlineIndent();
    std::vector<AbstractMethod> methods;
    for (;;) {
        skipNewlines();
        if (check(TokenType::DEDENT)) break;
        if (is_at_end()) பிழை("ஸெவோ-292", peek().line);
        if (!checkKeyword("செயல்")) பிழை("ஸெவோ-210", peek().line);
        advance();
        if (!isMethodName(peek())) பிழை("ஸெவோ-231", peek().line);
        Token method = advance();
        consume(TokenType::LPAREN, "ஸெவோ-203", method.line);
        std::vector<Param> params = parseParameterList(method.line);
        if (!hasReceiver(params)) பிழை("ஸெவோ-271", method.line);
        bool bodyIndented = false;
        if (check(TokenType::COLON)) {
            advance();
            skipNewlines();
            bodyIndented = check(TokenType::INDENT);
            if (bodyIndented) advance();
            if (!checkKeyword("விடு")) பிழை("ஸெவோ-210", peek().line);
            advance();
        }
        methods.push_back(AbstractMethod{std::move(method), std::move(params)});
        if (!check(TokenType::NEWLINE)) பிழை("ஸெவோ-202", peek().line);
        skipNewlines();
        // "விடு" on a deeper line of its own: close that line's indentation
        // here, or it would end the signature list early.
        if (bodyIndented && check(TokenType::DEDENT)) advance();
    }
    advance();
    auto node = std::make_unique<AbstractStructDefinitionStatement>(std::move(name), std::move(methods));
    abstractStructDefinitions[node->name.value] = node.get();
    return node;
}
