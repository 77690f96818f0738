// The head shared by structures, abstract structures and enumerations.

#include "parser/parser.h"

// ":" NEWLINE { NEWLINE } INDENT
void Parser::expectColonNewlineIndent() {
    if (!check(TokenType::COLON)) பிழை("ஸெவோ-202", peek().line);
    advance();
    if (!check(TokenType::NEWLINE)) பிழை("ஸெவோ-202", peek().line);
    skipNewlines();
    if (!check(TokenType::INDENT)) பிழை("ஸெவோ-202", peek().line);
    advance();
}
