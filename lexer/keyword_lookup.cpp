#include "lexer/keyword_tables.h"
#include "lexer/lexer.h"

// Exact byte equality on the whole word: no case or Unicode folding and no
// prefix matching.
TokenType Lexer::lookupKeyword(const std::string& word) const {
    const std::string_view key(word);
    if (auto found = lexer_tables::EXPLICIT_WORDS.find(key); found != lexer_tables::EXPLICIT_WORDS.end())
        return found->second;
    for (const lexer_tables::KeywordTable* table : lexer_tables::KEYWORD_LOOKUP_ORDER) {
        if (auto found = table->find(key); found != table->end()) return found->second;
    }
    return TokenType::IDENTIFIER;
}
