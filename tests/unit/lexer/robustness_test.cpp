#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lexer_test_support.h"

namespace {

using namespace std::string_literals;

// Either a well-formed list or a lexical report; never anything else.
void expectListOrReport(const std::string& source) {
    TokenList tokens;
    const auto report = testsupport::captureReport([&] { tokens = Lexer(source, "fuzz").tokenize(); });
    if (report) {
        EXPECT_EQ(report->status, 1);
        EXPECT_EQ(report->code.rfind("ஸெவோ-1", 0), 0u) << report->code;
        return;
    }
    ASSERT_FALSE(tokens.empty());
    EXPECT_EQ(tokens.back().type, TokenType::END_OF_FILE);
    int lastLine = 1;
    for (const Token& token : tokens) {
        EXPECT_GE(token.line, lastLine);
        lastLine = token.line;
        EXPECT_NE(token.type, TokenType::INVALID);
    }
}

// Sequences cut short by the end of the text, or by a NUL, in every place
// where the scanner looks ahead.
TEST(Robustness, TruncatedSequencesAndNulBytes) {
    const std::string cases[] = {
        "\xE0", "\xE0\xAE", "அ\xE0\xAE", "'\xE0", "'a\xE0", "\"\xE0", "\"\\\xE0", "\xE0\xAF", "5\xE0\xAF",
        "\xE0\xAF\xA6\xE0\xAF", "ஃ\xE0", "ஃஃ\xE0\xAE", "ஃஃ x ஃ", "\xE2\x80", "x\xE2\x80", "நிகழ்நேர.\xE0",
        "நிகழ்நேர.", "ரெஸ்பான்\xE0", "\xF0\x9F", "\xFF\xFE", "\x80", "x \xE0\xAE", "=", "5.", "'", "\"", "\\",
        "\0"s, "\0\0"s, "\t\t\0"s, "a\n\0\n"s, "'\0"s, "\"\0"s, "ஃ\0\n"s, "\xE0\0\0"s, "x\xE2\0"s, "x \0 y"s,
        "அ\0"s, "5\0"s, "\xE0\xAF\xA6\0"s, "a\n    b\n  \0"s,
    };
    for (const std::string& source : cases) {
        SCOPED_TRACE(source);
        expectListOrReport(source);
    }
}

// A deterministic stream of texts built from the pieces the scanner treats
// specially, partial sequences included.
TEST(Robustness, GeneratedTexts) {
    const std::string pieces[] = {
        "அ", "ி", "ா", "ஜ", "ஃ", "ஃஃ", "௧", "௨", "1", "2", ".", "%", "'", "\"", "\\", " ", "\t", "\n", "\r",
        ";", "=", ">", "(", "x", "_", "\0"s, "\xE0", "\xE0\xAE", "\xE0\xAF", "\xE2\x80\x8D", "\xE2\x80", "\xFF",
        "இல்லை", "அச்சி", "டு", "நிகழ்நேர", "ரெஸ்பான்சிவ்", "\v", "-",
    };
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    };
    for (int round = 0; round < 20000; ++round) {
        std::string source;
        const int length = static_cast<int>(next() % 24);
        for (int i = 0; i < length; ++i) source += pieces[next() % std::size(pieces)];
        SCOPED_TRACE(source);
        expectListOrReport(source);
        if (HasFailure()) return;
    }
}

// Inputs whose cost could grow faster than their length if a line start
// copied the rest of its line, or a long word were compared at length.
TEST(Robustness, LongInputsStayCheap) {
    expectListOrReport(std::string(400000, ';'));
    expectListOrReport("x" + std::string(400000, ';'));
    expectListOrReport(std::string(400000, 'a'));
    std::string deep;
    for (int width = 0; width < 2000; ++width) deep += std::string(width, ' ') + "x\n";
    const auto tokens = lexertest::lex(deep);
    ASSERT_FALSE(tokens.empty());
    EXPECT_EQ(tokens.back().type, TokenType::END_OF_FILE);
}

}  // namespace
