#include "lexer/keyword_tables.h"
#include "lexer/lexer.h"

namespace {

// The explicit words and the tables folded into one map, each word keeping
// the kind of the first place that holds it, so a word costs one lookup
// instead of seven.
const lexer_tables::KeywordTable& vocabulary() {
    static const lexer_tables::KeywordTable merged = [] {
        lexer_tables::KeywordTable all(lexer_tables::EXPLICIT_WORDS.begin(), lexer_tables::EXPLICIT_WORDS.end());
        for (const lexer_tables::KeywordTable* table : lexer_tables::KEYWORD_LOOKUP_ORDER)
            for (const auto& [word, kind] : *table) all.emplace(word, kind);  // an earlier place wins
        return all;
    }();
    return merged;
}

}  // namespace

// Exact byte equality on the whole word: no case or Unicode folding and no
// prefix matching.
TokenType Lexer::lookupKeyword(const std::string& word) const { return kindOfWord(word); }

TokenType Lexer::kindOfWord(std::string_view word) {
    const lexer_tables::KeywordTable& all = vocabulary();
    auto found = all.find(word);
    return found == all.end() ? TokenType::IDENTIFIER : found->second;
}
