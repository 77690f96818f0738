#pragma once

// The language's whole word vocabulary as data. Only the lexer reads it;
// later stages see just the kind chosen here and the word's text.

#include <string_view>
#include <unordered_map>

#include "lexer/token.h"

namespace lexer_tables {

using KeywordTable = std::unordered_map<std::string_view, TokenType>;

// Tested before any table; all of its words differ.
extern const KeywordTable EXPLICIT_WORDS;

// Each built from its list of pairs in order; a repeated word keeps its first
// pair.
extern const KeywordTable OPERATOR_KEYWORDS;
extern const KeywordTable ASSIGN_KEYWORDS;
extern const KeywordTable INC_DEC_KEYWORDS;
extern const KeywordTable IF_KEYWORDS;
extern const KeywordTable WEB_KEYWORDS;
extern const KeywordTable ANIMATION_KEYWORDS;

// The order in which the tables are asked after the explicit words: the first
// that holds a word decides its kind.
extern const KeywordTable* const KEYWORD_LOOKUP_ORDER[6];

// The keywords an identifier is compared with for a one-character slip.
extern const std::string_view TYPO_CHECK_KEYWORDS[19];

}  // namespace lexer_tables
