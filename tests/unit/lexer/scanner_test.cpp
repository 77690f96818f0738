/*
 * Feeds short source texts to the lexer and compares the resulting tokens with dumps written out
 * by hand. The tables pair a source with its expected dump, in which the tokens are joined by " |
 * " and each shows its kind and text. expectDumps walks such a table, with line numbers added
 * where a test asks for them. What a dump cannot show is checked on the tokens themselves: the
 * empty string literal, repeated calls at the end of the text, and the copy of a long token.
 */
#include <gtest/gtest.h>

#include <string>

#include "lexer_test_support.h"

namespace {

using namespace std::string_literals;

using lexertest::lexDump;

struct DumpCase {
    // A std::string rather than a C string, so that a source may hold a NUL byte, as one of the
    // comment cases does.
    std::string source;
    std::string tokens;
};

// The range is half open, which lets a caller leave rows out. With withLines the expected text
// must carry "@line" after every token. A mismatch prints its source and the loop goes on to the
// next row.
void expectDumps(const DumpCase* begin, const DumpCase* end, bool withLines = false) {
    for (const DumpCase* c = begin; c != end; ++c) EXPECT_EQ(lexDump(c->source, withLines), c->tokens) << c->source;
}

// "=>" is one OPERATOR, but "==" has no token of its own and gives two ASSIGN. A NEWLINE keeps
// what ended the statement, ";" or a line feed, and CR LF gives the same token as LF alone.
const DumpCase PUNCTUATION_CASES[] = {
    {"x=>y", "IDENTIFIER x | OPERATOR => | IDENTIFIER y | END_OF_FILE"},
    {"==", "ASSIGN = | ASSIGN = | END_OF_FILE"},
    {"a = b", "IDENTIFIER a | ASSIGN = | IDENTIFIER b | END_OF_FILE"},
    {"( ) : ? . [ ] { } , *",
     "LPAREN ( | RPAREN ) | COLON : | QUESTION ? | DOT . | LBRACKET [ | RBRACKET ] | LBRACE { | RBRACE } | "
     "COMMA , | STAR * | END_OF_FILE"},
    {"a;b", "IDENTIFIER a | NEWLINE ; | IDENTIFIER b | END_OF_FILE"},
    {"a\nb", "IDENTIFIER a | NEWLINE \\n | IDENTIFIER b | END_OF_FILE"},
    {"a\r\nb", "IDENTIFIER a | NEWLINE \\n | IDENTIFIER b | END_OF_FILE"},
};

TEST(Scanner, PunctuationAndLineEnds) { expectDumps(std::begin(PUNCTUATION_CASES), std::end(PUNCTUATION_CASES)); }

// A point joins a number only after an ASCII digit: "5." is one NUMBER, ".5" is DOT then NUMBER,
// and "௩.௧" falls into three tokens. A "%" directly behind the digits belongs to the token and
// turns it into PERCENT.
const DumpCase NUMBER_CASES[] = {
    {"3.14", "NUMBER 3.14 | END_OF_FILE"},
    {"5.", "NUMBER 5. | END_OF_FILE"},
    {".5", "DOT . | NUMBER 5 | END_OF_FILE"},
    {"50%", "PERCENT 50% | END_OF_FILE"},
    {"2.5%", "PERCENT 2.5% | END_OF_FILE"},
    {"5)", "NUMBER 5 | RPAREN ) | END_OF_FILE"},
    {"5,6", "NUMBER 5 | COMMA , | NUMBER 6 | END_OF_FILE"},
    {"5", "NUMBER 5 | END_OF_FILE"},
    {"5\n", "NUMBER 5 | NEWLINE \\n | END_OF_FILE"},
    // Tamil digits stay as written.
    {"௧௨", "NUMBER ௧௨ | END_OF_FILE"},
    {"௧௨%", "PERCENT ௧௨% | END_OF_FILE"},
    {"௩.௧", "NUMBER ௩ | DOT . | NUMBER ௧ | END_OF_FILE"},
    {"௦ ௯", "NUMBER ௦ | NUMBER ௯ | END_OF_FILE"},
    // A Tamil digit after the first character is a word character.
    {"x௧", "IDENTIFIER x௧ | END_OF_FILE"},
};

TEST(Scanner, Numbers) { expectDumps(std::begin(NUMBER_CASES), std::end(NUMBER_CASES)); }

// The value leaves out the quotes but keeps escapes as written, backslash included. In a string a
// backslash pairs with the next character, so the quote after "a\\" closes it; between single
// quotes it is an ordinary character.
const DumpCase LITERAL_CASES[] = {
    {"'அ'", "CHAR அ | END_OF_FILE"},
    {"'ab'", "CHAR ab | END_OF_FILE"},
    {"'\\'", "CHAR \\ | END_OF_FILE"},
    {"\"வணக்கம் உலகம்\"", "STRING வணக்கம் உலகம் | END_OF_FILE"},
    {"\"\"", "END_OF_FILE"},  // an empty STRING shows no value, checked below
    {R"("a\"b")", R"(STRING a\"b | END_OF_FILE)"},
    {R"("a\\" x)", R"(STRING a\\ | IDENTIFIER x | END_OF_FILE)"},
    {R"("\n\t")", R"(STRING \n\t | END_OF_FILE)"},
    {"\"x\"y", "STRING x | IDENTIFIER y | END_OF_FILE"},
};

TEST(Scanner, CharacterAndStringLiterals) {
    // Row 4, the empty string, is in neither range. A row inserted above it shifts it, and both
    // offsets must then follow.
    expectDumps(std::begin(LITERAL_CASES), std::begin(LITERAL_CASES) + 4);
    expectDumps(std::begin(LITERAL_CASES) + 5, std::end(LITERAL_CASES));
    const auto empty = lexertest::lex("\"\"");
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(empty[0].type, TokenType::STRING);
    EXPECT_EQ(empty[0].value, "");
}

// Every line feed counts, also inside strings and comments, so each token
// carries its physical line.
const DumpCase LINE_NUMBER_CASES[] = {
    {"\"a\nb\" x", "STRING a\nb@2 | IDENTIFIER x@2 | END_OF_FILE@2"},
    {"a\nb", "IDENTIFIER a@1 | NEWLINE \\n@1 | IDENTIFIER b@2 | END_OF_FILE@2"},
    {"a ஃ note\nb", "IDENTIFIER a@1 | NEWLINE \\n@1 | IDENTIFIER b@2 | END_OF_FILE@2"},
    {"a ஃஃ x ஃஃ b", "IDENTIFIER a@1 | IDENTIFIER b@1 | END_OF_FILE@1"},
    {"a ஃஃ 1\n2\n3 ஃஃ b\nc",
     "IDENTIFIER a@1 | IDENTIFIER b@3 | NEWLINE \\n@3 | IDENTIFIER c@4 | END_OF_FILE@4"},
    {"ஃஃ \0 ஃஃ a"s, "IDENTIFIER a@1 | END_OF_FILE@1"},
    {"ஃஃஃஃ a", "IDENTIFIER a@1 | END_OF_FILE@1"},
    {"a ஃ", "IDENTIFIER a@1 | END_OF_FILE@1"},
};

TEST(Scanner, CommentsAndLineNumbers) {
    expectDumps(std::begin(LINE_NUMBER_CASES), std::end(LINE_NUMBER_CASES), true);
}

// At the end of the text every later call gives END_OF_FILE again, without
// moving.
TEST(Scanner, EndOfInputRepeats) {
    Lexer lexer("x", "test.src");
    EXPECT_EQ(lexer.getNextToken().value, "x");
    for (int i = 0; i < 3; ++i) {
        const Token token = lexer.getNextToken();
        EXPECT_EQ(token.type, TokenType::END_OF_FILE);
        EXPECT_EQ(token.value, "");
    }
}

TEST(Scanner, TokenCopyKeepsLongText) {
    // 100 letters plus three Tamil characters of three bytes each make 109 bytes.
    const NodeToken original{TokenType::STRING, std::string(100, 'z') + "உரை", 7};
    const NodeToken copy = original;
    EXPECT_EQ(copy.type, original.type);
    EXPECT_EQ(copy.value, original.value);
    EXPECT_EQ(copy.line, 7);
}

}  // namespace
