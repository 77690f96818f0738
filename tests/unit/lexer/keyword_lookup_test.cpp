#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexer/keyword_tables.h"
#include "lexer/lexer.h"
#include "lexer_test_support.h"

namespace {

struct WordCase {
    const char* word;
    TokenType kind;
};

// Words whose kind depends on which place answers first: the explicit words
// before every table, then the tables in their fixed order.
const WordCase LOOKUP_ORDER_CASES[] = {
    {"இணை", TokenType::KEYWORD},               // not OPERATOR
    {"மூலம்", TokenType::KEYWORD},             // not SOURCE
    {"வகை", TokenType::KEYWORD},               // not CURVE
    {"உரைசீரமைப்பு", TokenType::IDENTIFIER},    // not STYLE
    {"அடையாளம்", TokenType::IDENTIFIER},
    {"சுட்டி_மேல்", TokenType::TRIGGER},
    {"நிறம்", TokenType::BACKGROUND},          // not ANIM_COLOR
    {"அகலம்", TokenType::WIDTH},               // not ANIM_WIDTH
    {"உயரம்", TokenType::HEIGHT},              // not ANIM_HEIGHT
    {"வளைவு", TokenType::RADIUS},              // not ANIM_RADIUS
    {"ஒன்றுசேர்", TokenType::COMPOUND_ASSIGN},  // not INCREMENT
    {"ஒன்றுகழி", TokenType::COMPOUND_ASSIGN},   // not DECREMENT
    {"இல்லை", TokenType::KEYWORD},
    {"இல்லைஎனில்", TokenType::KEYWORD},
    {"எனில்", TokenType::KEYWORD},
    {"அளவு", TokenType::HEIGHT},
    {"தேடுபொறி", TokenType::SEARCH_BAR},
    {"தேடல்_பட்டை", TokenType::SEARCH_BAR},
    {"நிகழ்நேர.தரவுபடி", TokenType::RTDB_READ},
    {"நிகழ்நேர.தரவுஅழி", TokenType::RTDB_DELETE},
    {"நிகழ்நேர.தரவுசேர்", TokenType::RTDB_INSERT},
    {"நிகழ்நேர.தரவுமாற்று", TokenType::RTDB_UPDATE},
    {"புதுப்பி", TokenType::SET_STATE},
    {"எதிர்இருமை", TokenType::BITWISE_NOT},
    {"மெய்", TokenType::BOOLEAN},
    {"ரகசியம்", TokenType::PRIVATE},
    {"மிகை", TokenType::UNARY_PLUS},
    {"குறை", TokenType::UNARY_MINUS},
    {"கூட்டு", TokenType::OPERATOR},
    {"வலதுஇசேர்", TokenType::COMPOUND_ASSIGN},
    {"விரிந்து_மாறு", TokenType::SPREAD_CHANGE},
    {"எழுத்துரு", TokenType::SOURCE},
    {"அடிக்குறிப்பு", TokenType::STYLE},
    {"உருளும்பட்டை", TokenType::IDENTIFIER},
    {"கிஉருளும்பட்டை", TokenType::IDENTIFIER},
    {"கடவுமறை", TokenType::IDENTIFIER},
};

// Exact whole-word equality: no prefixes, no case folding. (From source text
// the first two end in the typo check: one letter from "இல்லை".)
const WordCase NOT_A_KEYWORD_CASES[] = {
    {"இல்லைx", TokenType::IDENTIFIER},
    {"xஇல்லை", TokenType::IDENTIFIER},
    {"print", TokenType::IDENTIFIER},
    {"நிகழ்நேர", TokenType::IDENTIFIER},
};

TEST(KeywordLookup, EarlierPlaceDecidesTheKind) {
    Lexer lexer("", "");
    for (const WordCase& c : LOOKUP_ORDER_CASES)
        EXPECT_EQ(lexer.lookupKeyword(c.word), c.kind) << c.word;
    for (const WordCase& c : NOT_A_KEYWORD_CASES)
        EXPECT_EQ(lexer.lookupKeyword(c.word), c.kind) << c.word;
}

// The same words read from source text reach the parser with the same kind and
// pass the word checks (identifiers among them go through the typo check).
TEST(KeywordLookup, ScannerGivesTheLookedUpKind) {
    for (const WordCase& c : LOOKUP_ORDER_CASES) {
        const TokenList tokens = lexertest::lex(c.word);
        ASSERT_EQ(tokens.size(), 2u) << c.word;
        EXPECT_EQ(tokens[0].type, c.kind) << c.word;
        EXPECT_EQ(tokens[0].value, c.word);
    }
}

// Catches a slip in copying the tables: a dropped or doubled row, or a
// repeated word whose later pair replaced the first.
TEST(KeywordTables, DistinctWordsPerTable) {
    using namespace lexer_tables;
    EXPECT_EQ(EXPLICIT_WORDS.size(), 76u);
    EXPECT_EQ(OPERATOR_KEYWORDS.size(), 21u);
    EXPECT_EQ(ASSIGN_KEYWORDS.size(), 10u);
    EXPECT_EQ(INC_DEC_KEYWORDS.size(), 2u);
    EXPECT_EQ(IF_KEYWORDS.size(), 3u);
    EXPECT_EQ(WEB_KEYWORDS.size(), 97u);
    EXPECT_EQ(ANIMATION_KEYWORDS.size(), 29u);
    EXPECT_EQ(INC_DEC_KEYWORDS.at("ஒன்றுசேர்"), TokenType::INCREMENT);
    EXPECT_EQ(ANIMATION_KEYWORDS.at("நிறம்"), TokenType::ANIM_COLOR);
}

TEST(KeywordTables, KeywordKindCount) {
    Lexer lexer("", "");
    int keywords = 0;
    for (const auto& [word, kind] : lexer_tables::EXPLICIT_WORDS)
        if (lexer.lookupKeyword(std::string(word)) == TokenType::KEYWORD) ++keywords;
    for (const auto& [word, kind] : lexer_tables::IF_KEYWORDS)
        if (lexer.lookupKeyword(std::string(word)) == TokenType::KEYWORD) ++keywords;
    EXPECT_EQ(keywords, 68);
}

// The typo check counts characters as code points: a consonant with a vowel
// sign or the virama is two.
TEST(KeywordTables, TypoCheckWordLengthsInCodePoints) {
    const std::size_t expected[] = {7, 6, 5, 10, 5, 5, 8, 10, 6, 4, 6, 10, 10, 7, 4, 7, 5, 5, 6};
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(splitCodePoints(std::string(lexer_tables::TYPO_CHECK_KEYWORDS[i])).size(), expected[i])
            << lexer_tables::TYPO_CHECK_KEYWORDS[i];
}

// No word of the vocabulary yields a kind that later stages only reserve.
TEST(KeywordTables, NoWordYieldsAReservedKind) {
    Lexer lexer("", "");
    const TokenType never[] = {TokenType::CURVE,       TokenType::ANIM_COLOR, TokenType::ANIM_WIDTH,
                               TokenType::ANIM_HEIGHT, TokenType::ANIM_RADIUS, TokenType::INCREMENT,
                               TokenType::DECREMENT,   TokenType::WRAP};
    const lexer_tables::KeywordTable* all[] = {&lexer_tables::EXPLICIT_WORDS, &lexer_tables::OPERATOR_KEYWORDS,
                                               &lexer_tables::ASSIGN_KEYWORDS, &lexer_tables::INC_DEC_KEYWORDS,
                                               &lexer_tables::IF_KEYWORDS, &lexer_tables::WEB_KEYWORDS,
                                               &lexer_tables::ANIMATION_KEYWORDS};
    for (const auto* table : all)
        for (const auto& [word, kind] : *table)
            for (TokenType reserved : never) EXPECT_NE(lexer.lookupKeyword(std::string(word)), reserved) << word;
}

}  // namespace
