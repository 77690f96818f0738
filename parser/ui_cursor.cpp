// Cursor steps shared by the widget parsers. None of them moves past
// END_OF_FILE, so a widget cut off by the end of the file always reaches
// the closing-parenthesis check of its own list and is reported there.

#include <algorithm>

#include "parser/parser.h"
#include "parser/ui_widget_parts.h"

void Parser::stepOver() {
    if (!is_at_end()) ++current;
}

bool Parser::atKind(TokenType type) const { return peek().type == type; }

bool Parser::nextIsColon() const {
    const Token* next = lookAhead(1);
    return next != nullptr && next->type == TokenType::COLON;
}

bool Parser::atListEnd() const { return atKind(TokenType::RPAREN) || is_at_end(); }

bool Parser::atWord(std::string_view text, std::initializer_list<TokenType> kinds) const {
    return peek().value == text && std::find(kinds.begin(), kinds.end(), peek().type) != kinds.end();
}

bool Parser::atSectionWord() const {
    return atKind(TokenType::HEADER) || atKind(TokenType::UI_BODY) || atKind(TokenType::DEFINITION);
}

void Parser::skipIndentation() {
    int depth = 0;
    handleIndentation(depth);
}

void Parser::skipEntrySeparators() {
    while (atKind(TokenType::NEWLINE) || atKind(TokenType::INDENT) || atKind(TokenType::DEDENT) ||
           atKind(TokenType::COMMA))
        stepOver();
}

void Parser::skipComma() {
    if (atKind(TokenType::COMMA)) stepOver();
}

// property -> key ':' expression
void Parser::parsePropertyEntry(PropertyMap& properties) {
    std::string key = peek().value;
    stepOver();
    consume(TokenType::COLON, "ஸெவோ-202");
    properties[key] = parseAssignment();
}

void Parser::parseChildEntry(StatementList& children) {
    if (StatementPtr child = parseWidget()) children.push_back(std::move(child));
}
