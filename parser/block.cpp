// Indented blocks: the body of every compound statement, function and method.

#include "parser/parser.h"

// block -> NEWLINE { NEWLINE } INDENT { statement } DEDENT
BlockPtr Parser::parseBlockStatement(bool inStruct) {
    if (!check(TokenType::NEWLINE)) பிழை("ஸெவோ-202", peek().line);
    skipNewlines();
    if (!check(TokenType::INDENT)) பிழை("ஸெவோ-202", peek().line);
    advance();
    auto block = std::make_unique<BlockStatement>();
    const std::size_t base = pendingStatements.size();
    while (!check(TokenType::DEDENT) && !is_at_end()) {
        int32_t before = current;
        if (StatementPtr statement = parseStatement(inStruct)) pendingStatements.push_back(std::move(statement));
        if (check(TokenType::DEDENT)) break;
        skipNewlines();
        if (current == before) advance();  // a word that yields nothing and reads nothing
    }
    if (is_at_end()) பிழை("ஸெவோ-292", peek().line);
    advance();
    block->statements = takePending(pendingStatements, base);
    return block;
}
