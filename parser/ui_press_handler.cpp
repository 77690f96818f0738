// The press handler: either one expression, filed as the property
// "அழுத்தினால்", or a parenthesised block of statements kept in the widget's
// press actions.

#include "parser/parser.h"
#include "parser/ui_widget_parts.h"

namespace {

bool isRealtimeDatabaseWord(TokenType type) {
    return type == TokenType::RTDB_INSERT || type == TokenType::RTDB_UPDATE || type == TokenType::RTDB_DELETE ||
           type == TokenType::RTDB_READ;
}

}  // namespace

bool Parser::atPressWord() const {
    return atKind(TokenType::ON_PRESS) || atWord("அழுத்தினால்", {TokenType::IDENTIFIER});
}

// press -> 'அழுத்தினால்' ':' expression
//        | 'அழுத்தினால்' '(' ( { statement } | expression ) ')'
// A list tile takes only statement words as the start of a block; the
// realtime-database words begin an expression there.
void Parser::parsePressHandler(WidgetParts& parts, bool listTileForm) {
    stepOver();
    if (!atKind(TokenType::LPAREN)) {
        consume(TokenType::COLON, "ஸெவோ-202");
        parts.properties["அழுத்தினால்"] = parseAssignment();
        return;
    }
    int line = peek().line;
    stepOver();
    skipNewlines();
    skipIndentation();
    bool statements = atKind(TokenType::KEYWORD) || (!listTileForm && isRealtimeDatabaseWord(peek().type));
    if (statements) {
        parsePressStatements(parts.pressActions);
    } else {
        parts.properties["அழுத்தினால்"] = parseAssignment();
        skipNewlines();
        skipIndentation();
    }
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
}

void Parser::parsePressStatements(StatementList& actions) {
    while (true) {
        skipNewlines();
        if (atListEnd()) break;
        skipIndentation();
        if (atKind(TokenType::RPAREN)) break;
        int32_t before = current;
        actions.push_back(parseStatement(false));
        // A statement parser that takes nothing would never let the list end.
        if (current == before) stepOver();
        skipNewlines();
        skipIndentation();
    }
}
