#include <gtest/gtest.h>

#include <string>

#include "lexer_test_support.h"

namespace {

using namespace std::string_literals;

struct LayoutCase {
    std::string source;
    std::string tokens;  // with lines
};

const LayoutCase LAYOUT_CASES[] = {
    {"", "END_OF_FILE@1"},
    {"a", "IDENTIFIER a@1 | END_OF_FILE@1"},
    {"a\n", "IDENTIFIER a@1 | NEWLINE \\n@1 | END_OF_FILE@2"},
    {"a\n    b\n        c\nd",
     "IDENTIFIER a@1 | NEWLINE \\n@1 | INDENT 4@2 | IDENTIFIER b@2 | NEWLINE \\n@2 | INDENT 8@3 | "
     "IDENTIFIER c@3 | NEWLINE \\n@3 | DEDENT 4@4 | DEDENT 0@4 | IDENTIFIER d@4 | END_OF_FILE@4"},
    // Levels still open at the end close with "0" each.
    {"a\n    b\n        c\n",
     "IDENTIFIER a@1 | NEWLINE \\n@1 | INDENT 4@2 | IDENTIFIER b@2 | NEWLINE \\n@2 | INDENT 8@3 | "
     "IDENTIFIER c@3 | NEWLINE \\n@3 | DEDENT 0@4 | DEDENT 0@4 | END_OF_FILE@4"},
    // Tabs move to the next multiple of four; the token starts right after.
    {"a\n\tb\n\t\tc",
     "IDENTIFIER a@1 | NEWLINE \\n@1 | INDENT 4@2 | IDENTIFIER b@2 | NEWLINE \\n@2 | INDENT 8@3 | "
     "IDENTIFIER c@3 | DEDENT 0@3 | DEDENT 0@3 | END_OF_FILE@3"},
    // Any deeper width opens a level: there is no fixed step.
    {"a\n  b\n     c\n  d",
     "IDENTIFIER a@1 | NEWLINE \\n@1 | INDENT 2@2 | IDENTIFIER b@2 | NEWLINE \\n@2 | INDENT 5@3 | "
     "IDENTIFIER c@3 | NEWLINE \\n@3 | DEDENT 2@4 | IDENTIFIER d@4 | DEDENT 0@4 | END_OF_FILE@4"},
    // Blank lines, blank-only lines and comment lines add nothing and close
    // nothing, but count.
    {"a\n    b\n\n  \n    ஃ note\nஃ note\n    c",
     "IDENTIFIER a@1 | NEWLINE \\n@1 | INDENT 4@2 | IDENTIFIER b@2 | NEWLINE \\n@2 | IDENTIFIER c@7 | "
     "DEDENT 0@7 | END_OF_FILE@7"},
    // Trailing blanks or a comment without a final line feed change nothing.
    {"a\n    b\n    ", "IDENTIFIER a@1 | NEWLINE \\n@1 | INDENT 4@2 | IDENTIFIER b@2 | NEWLINE \\n@2 | DEDENT 0@3 | END_OF_FILE@3"},
    {"a\n    b\n        ", "IDENTIFIER a@1 | NEWLINE \\n@1 | INDENT 4@2 | IDENTIFIER b@2 | NEWLINE \\n@2 | DEDENT 0@3 | END_OF_FILE@3"},
    {"a\n    b\n  ஃ c", "IDENTIFIER a@1 | NEWLINE \\n@1 | INDENT 4@2 | IDENTIFIER b@2 | NEWLINE \\n@2 | DEDENT 0@3 | END_OF_FILE@3"},
    {"a\n    b ஃ c", "IDENTIFIER a@1 | NEWLINE \\n@1 | INDENT 4@2 | IDENTIFIER b@2 | DEDENT 0@2 | END_OF_FILE@2"},
    // Blanks then a carriage return make a measured line, not a blank one.
    {"a\n    b\n    \r\n    c",
     "IDENTIFIER a@1 | NEWLINE \\n@1 | INDENT 4@2 | IDENTIFIER b@2 | NEWLINE \\n@2 | NEWLINE \\n@3 | "
     "IDENTIFIER c@4 | DEDENT 0@4 | END_OF_FILE@4"},
    {"a\n    b\n\r\nc",
     "IDENTIFIER a@1 | NEWLINE \\n@1 | INDENT 4@2 | IDENTIFIER b@2 | NEWLINE \\n@2 | DEDENT 0@3 | NEWLINE \\n@3 | "
     "IDENTIFIER c@4 | END_OF_FILE@4"},
    // After ';' the rest of the line is measured as a line of its own.
    {"a; b", "IDENTIFIER a@1 | NEWLINE ;@1 | INDENT 1@1 | IDENTIFIER b@1 | DEDENT 0@1 | END_OF_FILE@1"},
    {"a;b", "IDENTIFIER a@1 | NEWLINE ;@1 | IDENTIFIER b@1 | END_OF_FILE@1"},
    {"a\n    b;c",
     "IDENTIFIER a@1 | NEWLINE \\n@1 | INDENT 4@2 | IDENTIFIER b@2 | NEWLINE ;@2 | DEDENT 0@2 | IDENTIFIER c@2 | "
     "END_OF_FILE@2"},
    {"a;\nb", "IDENTIFIER a@1 | NEWLINE ;@1 | IDENTIFIER b@2 | END_OF_FILE@2"},
    // A line opening with a block comment is not measured; its closing line
    // gives its tokens and its NEWLINE.
    {"a\n    ஃஃ x\nஃஃ b\nc",
     "IDENTIFIER a@1 | NEWLINE \\n@1 | IDENTIFIER b@3 | NEWLINE \\n@3 | IDENTIFIER c@4 | END_OF_FILE@4"},
    {"ஃஃ x ஃஃ\na", "NEWLINE \\n@1 | IDENTIFIER a@2 | END_OF_FILE@2"},
};

TEST(LineStructure, IndentationAndLines) {
    for (const LayoutCase& c : LAYOUT_CASES) EXPECT_EQ(lexertest::lexDump(c.source, true), c.tokens) << c.source;
}

// A line inside a string or block comment is not a line start: its blanks
// are neither measured nor checked for mixing.
TEST(LineStructure, ContinuedLinesAreNotMeasured) {
    EXPECT_EQ(lexertest::lexDump("x = \"a\n \t b\"\ny", true),
              "IDENTIFIER x@1 | ASSIGN =@1 | STRING a\n \t b@2 | NEWLINE \\n@2 | IDENTIFIER y@3 | END_OF_FILE@3");
    EXPECT_EQ(lexertest::lexDump("ஃஃ\n \t x\n ஃஃ y", true), "IDENTIFIER y@3 | END_OF_FILE@3");
}

// No text yields a kind that later stages only reserve, and every list ends
// with exactly one END_OF_FILE.
TEST(LineStructure, ListShape) {
    const char* sources[] = {"அ = 1\nநிலை அ பெரிது 0:\n    அச்சிடு(\"x\", 'y', 5%)\n        z\n",
                             "வலைதளம்:\n\tதலைமை:\n\t\tநிறம் = \"red\"\n", "a; b;c\n  d\n"};
    const TokenType reserved[] = {TokenType::RESERVED_13, TokenType::WRAP, TokenType::ELEVATION, TokenType::CURVE,
                                  TokenType::ANIM_COLOR, TokenType::ANIM_WIDTH, TokenType::ANIM_HEIGHT,
                                  TokenType::ANIM_RADIUS, TokenType::RESERVED_132, TokenType::RESERVED_134,
                                  TokenType::INCREMENT, TokenType::DECREMENT, TokenType::RESERVED_138,
                                  TokenType::INVALID};
    for (const char* source : sources) {
        const auto tokens = lexertest::lex(source);
        ASSERT_FALSE(tokens.empty()) << source;
        EXPECT_EQ(tokens.back().type, TokenType::END_OF_FILE);
        EXPECT_EQ(tokens.back().value, "");
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            if (i + 1 < tokens.size()) EXPECT_NE(tokens[i].type, TokenType::END_OF_FILE) << source;
            for (TokenType kind : reserved) EXPECT_NE(tokens[i].type, kind) << source;
            if (tokens[i].type == TokenType::INDENT || tokens[i].type == TokenType::DEDENT)
                EXPECT_FALSE(tokens[i].value.empty());
        }
    }
}

}  // namespace
