#include <gtest/gtest.h>

#include <string>

#include "lexer_test_support.h"

namespace {

using namespace std::string_literals;

struct ErrorCase {
    std::string source;
    const char* code;
    int line;
};

// Each text and the first error it ends with, at the line the lexer stood on.
const ErrorCase ERROR_CASES[] = {
    // Symbols that begin no token; arithmetic is written with words.
    {"50 %", "ஸெவோ-101", 1},
    {"a-b", "ஸெவோ-101", 1},
    {"x\n+", "ஸெவோ-101", 2},
    {"\v", "ஸெவோ-101", 1},
    {"a \f b", "ஸெவோ-101", 1},
    {"#", "ஸெவோ-101", 1},
    {"\x01", "ஸெவோ-101", 1},
    // A NUL byte is a stray symbol wherever a token could begin, never the end.
    {"x\0y"s, "ஸெவோ-101", 1},
    {"a\n\0\nb"s, "ஸெவோ-101", 2},
    {"a\n    b\0\n  c"s, "ஸெவோ-101", 2},
    {"a\n    \0 x"s, "ஸெவோ-101", 2},
    {"5\0x"s, "ஸெவோ-101", 1},
    {"அ ஃ note\0\nb"s, "ஸெவோ-101", 1},
    {"a\nஃ note\0\nb"s, "ஸெவோ-101", 2},
    // Strings.
    {"\"abc", "ஸெவோ-102", 1},
    {"\"a\nb", "ஸெவோ-102", 2},
    {"\"ab\0\""s, "ஸெவோ-102", 1},
    {"\"ab\\", "ஸெவோ-102", 1},
    {"\"ab\\\0\""s, "ஸெவோ-102", 1},
    // Characters.
    {"'", "ஸெவோ-103", 1},
    {"'ab", "ஸெவோ-103", 1},
    {"'a\n'", "ஸெவோ-103", 1},
    {"'a\0'"s, "ஸெவோ-103", 1},
    {"''", "ஸெவோ-105", 1},
    // Numbers.
    {"1.2.3", "ஸெவோ-104", 1},
    {"1..", "ஸெவோ-104", 1},
    {"12abc", "ஸெவோ-108", 1},
    {"5.a", "ஸெவோ-108", 1},
    {"௧அ", "ஸெவோ-108", 1},
    {"1௨", "ஸெவோ-109", 1},
    {"௧2", "ஸெவோ-109", 1},
    {"3.௨", "ஸெவோ-109", 1},
    // Indentation.
    {" \tx", "ஸெவோ-110", 1},
    {"\t x", "ஸெவோ-110", 1},
    {"a\n \t\nb", "ஸெவோ-110", 2},
    {"a\n    b\n  c", "ஸெவோ-111", 3},
    {"a\n    b\n        c\n      d", "ஸெவோ-111", 4},
    // Words.
    {"ிது", "ஸெவோ-106", 1},
    {"்", "ஸெவோ-106", 1},
    {"அச்சி டு", "ஸெவோ-112", 1},
    {"கூட் டு", "ஸெவோ-112", 1},
    {"x\nதேர் வு", "ஸெவோ-112", 2},
    {"அச்சி\nஅச்சி டு", "ஸெவோ-112", 2},  // a word met before still joins
    {"கூட் = 1\nகூட் டு", "ஸெவோ-112", 2},
    {"அச்சிட", "ஸெவோ-113", 1},
    {"நிலா", "ஸெவோ-113", 1},
    {"x\nஅச்சிடுக", "ஸெவோ-113", 2},
    {"இல்லைx", "ஸெவோ-113", 1},
    {"ஒவ்வொன்றாகx", "ஸெவோ-113", 1},  // one longer than the longest such keyword
    {"ச்சிடு", "ஸெவோ-113", 1},        // the first character missing
    {"xதிரும்பு", "ஸெவோ-113", 1},      // one extra in front
    {"அா", "ஸெவோ-114", 1},
    {"xஆா", "ஸெவோ-114", 1},
    {"ஜன்னல்", "ஸெவோ-115", 1},
    {"aஹ", "ஸெவோ-115", 1},
    {"அதிர்ஷ்ட_எண்", "ஸெவோ-115", 1},
    {"எலிவேஷன்", "ஸெவோ-115", 1},
    {"பேட்ஜ்", "ஸெவோ-115", 1},
    {"அ\u200Dப", "ஸெவோ-117", 1},
    {"\u200Cஅ", "ஸெவோ-117", 1},
    {"x \u200E", "ஸெவோ-117", 1},
    {"அ\u200F", "ஸெவோ-117", 1},
    // Bytes that are no UTF-8 character, wherever they stand: a lead byte
    // never takes the line feed or letter after it.
    {"அ\xE0\nb", "ஸெவோ-101", 1},
    {"x\nஃ note \xE0\nb", "ஸெவோ-101", 2},
    {"x\nஃ note \xE0\xAE", "ஸெவோ-101", 2},
    {"ஃஃ\n\n \xE0\xAEஃஃ", "ஸெவோ-101", 3},
    {"\"a\nb\xE0\"", "ஸெவோ-101", 2},
    {"'\xE0'", "ஸெவோ-101", 1},
    {"x\n\xE0" "a", "ஸெவோ-101", 2},
    {"\x80", "ஸெவோ-101", 1},
    {"அ\xAE", "ஸெவோ-101", 1},
    {"\xC0\x80", "ஸெவோ-101", 1},          // overlong
    {"\xE0\x80\x80", "ஸெவோ-101", 1},      // overlong
    {"\xED\xA0\x80", "ஸெவோ-101", 1},      // a surrogate
    {"\xF4\x90\x80\x80", "ஸெவோ-101", 1},  // past U+10FFFF
    {"\xF8\x88\x80\x80\x80", "ஸெவோ-101", 1},
    {"அச்சி \xE0\nடு", "ஸெவோ-101", 1},
    {"நிகழ்நேர.\xE0\n", "ஸெவோ-101", 1},
    {"\xEF\xBB", "ஸெவோ-101", 1},
    // Comments.
    {"ஃஃ never closed\n", "ஸெவோ-118", 1},
    {"x\nஃஃ ஃ", "ஸெவோ-118", 2},
    {"ஃஃஃ", "ஸெவோ-118", 1},
};

TEST(LexicalErrors, CodeAndLine) {
    for (const ErrorCase& c : ERROR_CASES) {
        const testsupport::Report report = lexertest::lexError(c.source);
        EXPECT_EQ(report.code, c.code) << c.source;
        EXPECT_EQ(report.line, c.line) << c.source;
        EXPECT_EQ(report.status, 1) << c.source;
    }
}

// The report quotes the line the error stands on and names the file.
TEST(LexicalErrors, ReportQuotesLineAndFile) {
    const auto report = testsupport::captureReport([] { Lexer("x\n    y = 1.2.3 ஃ z\n", "மூலம்.src").tokenize(); });
    ASSERT_TRUE(report);
    EXPECT_NE(report->text.find("    y = 1.2.3 ஃ z"), std::string::npos) << report->text;
    EXPECT_NE(report->text.find("மூலம்.src"), std::string::npos);
}

// After a string or a block comment that spans lines, the quote is the line
// that the reported number names; a broken character shows as U+FFFD.
TEST(LexicalErrors, QuoteAgreesWithTheLineAfterSpanningTokens) {
    const struct {
        const char* source;
        int line;
        const char* quote;
    } cases[] = {
        {"அ = \"ஒன்று\nஇரண்டு\" 1.2.3\nb", 2, "இரண்டு\" 1.2.3"},
        {"ஃஃ ஒன்று\nஇரண்டு ஃஃ x -\nb", 2, "இரண்டு ஃஃ x -"},
        {"a\n    ஃஃ\n  ஃஃ 1..\n", 3, "  ஃஃ 1.."},
        {"x = 1\ny = \xE0\n", 2, "y = \xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        const auto report = testsupport::captureReport([&] { Lexer(c.source, "t").tokenize(); });
        ASSERT_TRUE(report) << c.source;
        EXPECT_EQ(report->line, c.line) << c.source;
        EXPECT_NE(report->text.find(std::string("|  ") + c.quote + "\n"), std::string::npos) << report->text;
    }
}

// After ';' the rest of the line is a line start of its own; a lexical error
// there quotes that rest.
TEST(LexicalErrors, QuoteAfterSemicolonIsTheRestOfTheLine) {
    const auto report = testsupport::captureReport([] { Lexer("a; b -", "t").tokenize(); });
    ASSERT_TRUE(report);
    EXPECT_EQ(report->code, "ஸெவோ-101");
    EXPECT_NE(report->text.find(" b -"), std::string::npos);
    EXPECT_EQ(report->text.find("a; b -"), std::string::npos);
}

}  // namespace
