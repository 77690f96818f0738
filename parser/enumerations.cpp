// Enumerations: no node, only a table entry that member access reads.

#include "parser/parser.h"

// enumeration -> "வகை" IDENTIFIER ":" NEWLINE INDENT { name NEWLINE } DEDENT
StatementPtr Parser::parseVagaiStatement() {
    advance();
    if (!check(TokenType::IDENTIFIER)) பிழை("ஸெவோ-210", peek().line);
    std::string name = advance().value;
    expectColonNewlineIndent();
    int32_t counter = 0;
    while (!check(TokenType::DEDENT)) {
        if (is_at_end()) பிழை("ஸெவோ-292", peek().line);
        if (!isValidVariableName(peek())) பிழை("ஸெவோ-210", peek().line);
        enumDefinitions[name][advance().value] = counter++;
        if (!check(TokenType::NEWLINE)) பிழை("ஸெவோ-202", peek().line);
        skipNewlines();
    }
    advance();
    return nullptr;
}
