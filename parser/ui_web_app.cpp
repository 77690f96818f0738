// The web-application statement: an optional name, the application's own
// key: value properties and its sections, in any order. The last section of
// each kind wins; header, body and definition must each appear.

#include "parser/parser.h"

namespace {

// Keys of the application's own properties; other kinds of token are passed
// over one by one.
bool isWebAppKey(TokenType type) {
    return type == TokenType::IDENTIFIER || type == TokenType::PAGE || type == TokenType::TITLE;
}

}  // namespace

// web_app -> 'வலைதளம்' [ IDENTIFIER ] '(' { property | section | other_token } ')'
StatementPtr Parser::parseWebApp() {
    int line = consume(TokenType::WEB_APP, "ஸெவோ-241").line;
    std::string name = "MyApp";
    if (atKind(TokenType::IDENTIFIER)) {
        name = peek().value;
        stepOver();
    }
    consume(TokenType::LPAREN, "ஸெவோ-203", line);
    PropertyMap properties;
    StatementPtr databaseManager, header, body, logic;
    bool hasHeader = false, hasBody = false, hasLogic = false;
    while (true) {
        if (atKind(TokenType::NEWLINE)) skipNewlines();
        else if (atKind(TokenType::RPAREN)) break;
        skipIndentation();
        if (isWebAppKey(peek().type) && nextIsColon()) {
            parsePropertyEntry(properties);
            skipComma();
        } else if (atKind(TokenType::DATABASE_MANAGER)) {
            databaseManager = parseDatabaseManager();
        } else if (atKind(TokenType::HEADER)) {
            header = parseHeader();
            hasHeader = true;
        } else if (atKind(TokenType::UI_BODY)) {
            body = parseUIBody();
            hasBody = true;
        } else if (atKind(TokenType::DEFINITION)) {
            logic = parseDefinition();
            hasLogic = true;
        } else if (atListEnd()) {
            break;
        } else {
            stepOver();
        }
    }
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
    if (!hasHeader || !hasBody || !hasLogic) பிழை("ஸெவோ-401", peek().line);
    auto node = std::make_unique<WebAppNode>(name, std::move(databaseManager), std::move(header), std::move(body),
                                             std::move(logic));
    node->properties = std::move(properties);
    return node;
}
