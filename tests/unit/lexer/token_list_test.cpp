// Tokens are views into the source their list keeps: texts and lines must
// hold at the far end of a long file, for tokens of any length, after the
// lexer is gone and the list has moved.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "lexer_test_support.h"

namespace {

// The list outlives its lexer, and a short source lives in no heap block of
// its own inside a std::string: both would leave views dangling.
TEST(TokenList, OutlivesTheLexerAndMoves) {
    TokenList tokens = Lexer("அ", "t").tokenize();
    TokenList moved = std::move(tokens);
    const TokenList copy = moved;
    EXPECT_EQ(lexertest::dump(moved), "IDENTIFIER அ | END_OF_FILE");
    EXPECT_EQ(lexertest::dump(copy), "IDENTIFIER அ | END_OF_FILE");
    EXPECT_EQ(copy.sourceText(), "அ");
}

TEST(TokenList, LinesAndTextsAtTheEndOfALongFile) {
    std::string source;
    constexpr int lines = 200000;
    for (int n = 1; n < lines; ++n) source += "பெயர்" + std::to_string(n) + " = " + std::to_string(n) + "\n";
    source += "    கடைசி = \"முடிவு\"";
    const TokenList tokens = Lexer(source, "t").tokenize();
    ASSERT_GE(tokens.size(), 10u);
    const std::size_t end = tokens.size();
    EXPECT_EQ(tokens[end - 10].value, "பெயர்199999");
    EXPECT_EQ(tokens[end - 10].line, lines - 1);
    EXPECT_EQ(tokens[end - 8].value, "199999");
    EXPECT_EQ(lexertest::dump(TokenList({tokens[end - 5], tokens[end - 4], tokens[end - 3], tokens[end - 2],
                                         tokens[end - 1]}),
                              true),
              "IDENTIFIER கடைசி@200000 | ASSIGN =@200000 | STRING முடிவு@200000 | DEDENT 0@200000 | "
              "END_OF_FILE@200000");
    EXPECT_EQ(tokens[end - 6].type, TokenType::INDENT);
    EXPECT_EQ(tokens[end - 6].value, "4");
}

// Far longer than any inline text, and than 16 bits of length.
TEST(TokenList, TokensOfAnyLengthKeepEveryByte) {
    const std::string longWord = "அ" + std::string(70000, 'b');
    const std::string longText(1 << 20, 'z');
    const TokenList tokens = Lexer(longWord + " = \"" + longText + "\"\nஆ", "t").tokenize();
    ASSERT_EQ(tokens.size(), 6u);
    EXPECT_EQ(tokens[0].value, longWord);
    EXPECT_EQ(tokens[2].value.size(), longText.size());
    EXPECT_EQ(tokens[2].value, longText);
    EXPECT_EQ(tokens[4].value, "ஆ");
    EXPECT_EQ(tokens[4].line, 2);
    // A node's copy owns its text.
    NodeToken kept = tokens[0];
    EXPECT_EQ(kept.value, longWord);
}

TEST(TokenList, CrLfEndsALineLikeLf) {
    EXPECT_EQ(lexertest::dump(Lexer("அ = 1\r\n  ஆ\r\n", "t").tokenize(), true),
              "IDENTIFIER அ@1 | ASSIGN =@1 | NUMBER 1@1 | NEWLINE \\n@1 | INDENT 2@2 | IDENTIFIER ஆ@2 | "
              "NEWLINE \\n@2 | DEDENT 0@3 | END_OF_FILE@3");
}

}  // namespace
