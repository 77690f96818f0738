#include <gtest/gtest.h>

#include <string>

#include "lexer_test_support.h"

namespace {

struct WordCase {
    std::string source;
    std::string tokens;
};

const WordCase WORD_CASES[] = {
    {"பெயர்_1 x1 மொத்தம்", "IDENTIFIER பெயர்_1 | IDENTIFIER x1 | IDENTIFIER மொத்தம் | END_OF_FILE"},
    {"அச்சிடு", "KEYWORD அச்சிடு | END_OF_FILE"},
    {"நில", "IDENTIFIER நில | END_OF_FILE"},  // too short for the typo check
    {"நிமா", "IDENTIFIER நிமா | END_OF_FILE"},  // two characters away from நிலை
    {"அச்சிடடுக", "IDENTIFIER அச்சிடடுக | END_OF_FILE"},  // two extra
    // A split keyword is looked for on the same line only, and only across blanks.
    {"அச்சி\nடு", "IDENTIFIER அச்சி | NEWLINE \\n | IDENTIFIER டு | END_OF_FILE"},
    {"அச்சி(டு)", "IDENTIFIER அச்சி | LPAREN ( | IDENTIFIER டு | RPAREN ) | END_OF_FILE"},
    {"தேர் \"வு\"", "IDENTIFIER தேர் | STRING வு | END_OF_FILE"},
    // Inside a word the comment mark is a letter.
    {"அஃது", "IDENTIFIER அஃது | END_OF_FILE"},
    // The one word that may hold Grantha letters, and words beginning with it.
    {"ரெஸ்பான்சிவ்", "IDENTIFIER ரெஸ்பான்சிவ் | END_OF_FILE"},
    {"ரெஸ்பான்சிவ்_ஜ", "IDENTIFIER ரெஸ்பான்சிவ்_ஜ | END_OF_FILE"},
    // The realtime-database words hold a point; alone the first part is a word.
    {"நிகழ்நேர.தரவுசேர்(x)", "RTDB_INSERT நிகழ்நேர.தரவுசேர் | LPAREN ( | IDENTIFIER x | RPAREN ) | END_OF_FILE"},
    {"நிகழ்நேர .x", "IDENTIFIER நிகழ்நேர | DOT . | IDENTIFIER x | END_OF_FILE"},
    {"நிகழ்நேர.a-b", "IDENTIFIER நிகழ்நேர.a-b | END_OF_FILE"},
    {"நிகழ்நேர.ஜ", "IDENTIFIER நிகழ்நேர.ஜ | END_OF_FILE"},
    // Any other script is a word character. A byte-order mark opening the
    // text is skipped; anywhere else it is a word character too.
    {"café 😀x", "IDENTIFIER café | IDENTIFIER 😀x | END_OF_FILE"},
    {"\xEF\xBB\xBFஅ = 1", "IDENTIFIER அ | ASSIGN = | NUMBER 1 | END_OF_FILE"},
    {"\xEF\xBB\xBFஅச்சிடு", "KEYWORD அச்சிடு | END_OF_FILE"},
    {"x \xEF\xBB\xBFஅ", "IDENTIFIER x | IDENTIFIER \xEF\xBB\xBFஅ | END_OF_FILE"},
    // A vowel sign later in a word, and "ா" after a consonant, are well formed.
    {"காலா", "IDENTIFIER காலா | END_OF_FILE"},
    // Quotes and symbols end a word.
    {"ab\"c\"", "IDENTIFIER ab | STRING c | END_OF_FILE"},
};

TEST(Words, KindsAndBoundaries) {
    for (const WordCase& c : WORD_CASES) EXPECT_EQ(lexertest::lexDump(c.source), c.tokens) << c.source;
}

}  // namespace
