// The realtime-database forms: insert, update and delete expressions and the
// read statement. Their braces look like a map literal but are read here:
// the missing-brace errors name the token found, and the map carries the
// keyword's line.

#include "parser/parser.h"

// path -> '(' expression ')'   (after the keyword)
ExpressionPtr Parser::parseDatabasePath(int line) {
    consume(TokenType::LPAREN, "ஸெவோ-203", line);
    ExpressionPtr path = parseAssignment();
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
    return path;
}

void Parser::openDatabaseBraces() {
    skipNewlines();
    consume(TokenType::LBRACE, "ஸெவோ-206");
}

// data -> '{' [ key ':' expression { ',' key ':' expression } [','] ] '}'
// Entries stay in source order; a key written twice is kept twice.
std::unique_ptr<MapLiteral> Parser::parseDatabaseData(int line) {
    openDatabaseBraces();
    MapEntries entries;
    while (true) {
        skipLayout();
        if (atKind(TokenType::RBRACE)) break;
        if (!atKind(TokenType::IDENTIFIER) && !atKind(TokenType::STRING)) பிழை("ஸெவோ-212", peek().line);
        std::string key = peek().value;
        stepOver();
        consume(TokenType::COLON, "ஸெவோ-202");
        skipLayout();
        entries.emplace_back(key, parseAssignment());
        skipLayout();
        if (!atKind(TokenType::COMMA)) break;
        stepOver();
    }
    skipLayout();
    consume(TokenType::RBRACE, "ஸெவோ-206");
    auto data = std::make_unique<MapLiteral>(std::move(entries));
    data->line = line;
    return data;
}

// insert -> 'நிகழ்நேர.தரவுசேர்' path data
ExpressionPtr Parser::parseRTDBInsertExpression() {
    int line = peek().line;
    stepOver();
    ExpressionPtr path = parseDatabasePath(line);
    auto node = std::make_unique<RTDBInsertExpression>(std::move(path), parseDatabaseData(line));
    node->line = line;
    return node;
}

// update -> 'நிகழ்நேர.தரவுமாற்று' path data
ExpressionPtr Parser::parseRTDBUpdateExpression() {
    int line = peek().line;
    stepOver();
    ExpressionPtr path = parseDatabasePath(line);
    auto node = std::make_unique<RTDBUpdateExpression>(std::move(path), parseDatabaseData(line));
    node->line = line;
    return node;
}

// delete -> 'நிகழ்நேர.தரவுஅழி' path
ExpressionPtr Parser::parseRTDBDeleteExpression() {
    int line = peek().line;
    stepOver();
    auto node = std::make_unique<RTDBDeleteExpression>(parseDatabasePath(line));
    node->line = line;
    return node;
}

// read -> 'நிகழ்நேர.தரவுபடி' path '{' { statement } '}'
StatementPtr Parser::parseRTDBReadStatement() {
    int line = peek().line;
    stepOver();
    ExpressionPtr path = parseDatabasePath(line);
    openDatabaseBraces();
    skipNewlines();
    skipLayout();
    StatementList body;
    while (!atKind(TokenType::RBRACE) && !is_at_end()) {
        int32_t before = current;
        body.push_back(parseStatement(false));
        if (current == before) stepOver();
        skipLayout();
    }
    consume(TokenType::RBRACE, "ஸெவோ-206");
    auto node = std::make_unique<RTDBReadStatement>(std::move(path), std::move(body));
    node->line = line;
    return node;
}
