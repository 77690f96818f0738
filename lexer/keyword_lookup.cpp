#include "lexer/keyword_tables.h"
#include "lexer/lexer.h"
#include "lexer/word_hash.h"

namespace {

// The explicit words and the tables folded into one map, each word keeping
// the kind of the first place that holds it, so a word costs one lookup
// instead of seven.
using Vocabulary = std::unordered_map<std::string_view, TokenType, WordHash>;

const Vocabulary& vocabulary() {
    static const Vocabulary merged = [] {
        Vocabulary all(lexer_tables::EXPLICIT_WORDS.begin(), lexer_tables::EXPLICIT_WORDS.end());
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
    const Vocabulary& all = vocabulary();
    auto found = all.find(word);
    return found == all.end() ? TokenType::IDENTIFIER : found->second;
}
