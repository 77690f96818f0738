// The statement frame, expression statements, blocks and the print and
// control-flow statements.

#include "parse_support_cases.h"

namespace {

// Builds a token by hand. The line defaults to 1, so a test that checks where a report points has
// to pass another number for the tokens that matter.
Token tok(TokenType type, const char* value = "", int line = 1) { return Token{type, value, line}; }

// Hands the tokens to the parser without a lexer, which allows lists such as an INDENT with no
// DEDENT. The text and file name stay empty, so callers compare the code and line of the report.
// An empty optional means that parse() finished without one.
std::optional<testsupport::Report> failureOfTokens(std::vector<Token> tokens) {
    return testsupport::captureReport([&] { Parser(std::move(tokens), "", "").parse(); });
}

// Blank lines leave no statement, and two statements may share a line with no separator; the dump
// puts " | " between them. The வகை block leaves no node of its own: its second member, நி.ஆ,
// already appears as the number 1 in the tree.
TEST(Frame, TopLevelStatements) {
    expectTrees({
        {"", ""},
        {"\n\n\n", ""},
        {"அச்சிடு 1 அச்சிடு 2", "(print 1) | (print 2)"},
        {"வகை நி:\n    அ\n    ஆ\nஅச்சிடு நி.ஆ", "(print 1)"},
        {"புதுப்பி()", "(refresh)"},
        {"நிறுத்து அச்சிடு 1", "(break) | (print 1)"},
        {"சுற்று அ:\n    தொடர் அச்சிடு 1\n", "(while அ (block (continue) (print 1)))"},
    });
}

// The layout tokens come before the assignment, where no block is open that a DEDENT could close.
// They must be skipped without leaving a node, so the dump holds the assignment alone.
TEST(Frame, StrayLayoutTokensAtTopLevelArePassedOver) {
    std::vector<Token> tokens = {tok(TokenType::DEDENT), tok(TokenType::NEWLINE), tok(TokenType::DEDENT),
                                 tok(TokenType::IDENTIFIER, "அ"), tok(TokenType::ASSIGN, "="),
                                 tok(TokenType::NUMBER, "1"), tok(TokenType::END_OF_FILE)};
    EXPECT_EQ(dump(Parser(tokens, "", "").parse()), "(= அ 1)");
}

TEST(Frame, PassLimit) {
    // 100001 DEDENT tokens before the end are the most that pass; they leave no report.
    std::vector<Token> tokens(100001, tok(TokenType::DEDENT));
    tokens.push_back(tok(TokenType::END_OF_FILE));
    EXPECT_FALSE(failureOfTokens(tokens));
    // One more, 100002 before END_OF_FILE, crosses the limit and is reported as ஸெவோ-291. A change
    // to the limit has to move both halves of this test together.
    tokens.insert(tokens.begin(), tok(TokenType::DEDENT, "0", 7));
    std::optional<testsupport::Report> report = failureOfTokens(tokens);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->code, "ஸெவோ-291");
}

TEST(Frame, CursorStaysOnEndOfInput) {
    Parser parser({tok(TokenType::IDENTIFIER, "அ", 3), tok(TokenType::END_OF_FILE, "", 4)}, "", "");
    parser.advance();
    EXPECT_TRUE(parser.is_at_end());
    // At the end advance() no longer moves. It returns the token before the cursor, here the
    // identifier again, so a loop that keeps calling it can't run past the list.
    EXPECT_EQ(parser.advance().value, "அ");
    EXPECT_TRUE(parser.is_at_end());
    EXPECT_FALSE(parser.check(TokenType::END_OF_FILE));
    std::optional<testsupport::Report> report =
        testsupport::captureReport([&] { parser.consume(TokenType::END_OF_FILE, "ஸெவோ-204"); });
    ASSERT_TRUE(report);
    EXPECT_EQ(report->code, "ஸெவோ-204");
    EXPECT_EQ(report->line, 4);
}

// A list that lacks its END_OF_FILE (only a hand-made one can) is closed
// rather than read past its end.
TEST(Frame, UnterminatedTokenListIsClosed) {
    // An empty list parses to an empty program, whose dump is the empty string. The second list
    // stops after the = sign, so the report is an ordinary ஸெவோ-201 for the value that doesn't
    // follow.
    EXPECT_EQ(dump(Parser({}, "", "").parse()), "");
    std::optional<testsupport::Report> report =
        failureOfTokens({tok(TokenType::IDENTIFIER, "அ"), tok(TokenType::ASSIGN, "=")});
    ASSERT_TRUE(report);
    EXPECT_EQ(report->code, "ஸெவோ-201");
}

TEST(Frame, LineText) {
    Parser parser({}, "முதல்\r\n\nமூன்று", "");
    EXPECT_EQ(parser.getLineText(1), "முதல்\r");
    EXPECT_EQ(parser.getLineText(2), "");
    EXPECT_EQ(parser.getLineText(3), "மூன்று");
    EXPECT_EQ(parser.getLineText(0), "");
    EXPECT_EQ(parser.getLineText(4), "");
    EXPECT_EQ(Parser({}, "", "").getLineText(1), "(சோர்ஸ் கோடு கிடைக்கவில்லை)");
    // Without a text of its own, the parser quotes the source its tokens keep.
    Parser fromTokens(Lexer("அ = 1\nஆ = (2 கூட்டு\n", "t").tokenize(), "t");
    // The temporary lexer is gone by now, so the quoted text comes from what the tokens hold. The
    // open bracket doesn't matter, as parse() isn't called.
    EXPECT_EQ(fromTokens.getLineText(2), "ஆ = (2 கூட்டு");
    EXPECT_EQ(fromTokens.getLineText(1), "அ = 1");
}

// The reported line must be that of the offending statement, 2, and the text must quote it
// together with the file name that failureOf supplies.
TEST(Frame, ReportQuotesTheFileAndLine) {
    testsupport::Report report = failureOf("அ = 1\nஆ 5\n");
    EXPECT_EQ(report.code, "ஸெவோ-208");
    EXPECT_EQ(report.line, 2);
    EXPECT_NE(report.text.find("சோதனை.ஸெல்வோ"), std::string::npos);
    EXPECT_NE(report.text.find("ஆ 5"), std::string::npos);
}

// Each row is a source, the expected code and the line it must point at. A value after a name on
// the same line gives ஸெவோ-208, but அ and 5 on separate lines give ஸெவோ-201, the code for an
// expression that can't stand as a statement. A closing bracket with no opener gives ஸெவோ-209 even
// after other values, as in 5, 3].
TEST(Frame, StatementErrors) {
    expectErrors({
        {"அ = 1\n    ஆ = 2\n", "ஸெவோ-111", 2},
        {"புதுப்பி(1)", "ஸெவோ-204", 1},
        {"\nபுதுப்பி", "ஸெவோ-203", 2},
        {"அ 5", "ஸெவோ-208", 1},
        {"அ \"உரை\"", "ஸெவோ-208", 1},
        {"அ {ஆ: 1}", "ஸெவோ-208", 1},
        {"அ\n5", "ஸெவோ-201", 1},
        {")", "ஸெவோ-209", 1},
        {"]", "ஸெவோ-209", 1},
        {"}", "ஸெவோ-209", 1},
        {"5, 3]", "ஸெவோ-209", 1},
        {", அ]", "ஸெவோ-209", 1},
        {"அ = வினை அ: அ", "ஸெவோ-234", 1},
        {"அ(வினை, {ஆ: 1})", "ஸெவோ-234", 1},
        {"5", "ஸெவோ-201", 1},
        {"அ", "ஸெவோ-201", 1},
        {"அ கூட்டு 1\n", "ஸெவோ-201", 1},
        {"அ.ஆ", "ஸெவோ-201", 1},
        {"[1]", "ஸெவோ-201", 1},
        {"அ => 1", "ஸெவோ-201", 1},
        {"ரகசிய", "ஸெவோ-201", 1},
    });
}

TEST(Blocks, Layout) {
    // Blank lines inside a block don't end it. In the second tree the dedent by one level closes
    // the inner block alone, so print 2 belongs to the loop and print 3, back at the margin, to
    // the program.
    expectTrees({
        {"எனில் அ:\n\n\n    அச்சிடு 1\n\n    அச்சிடு 2\n", "(if அ (block (print 1) (print 2)))"},
        {"சுற்று அ:\n    எனில் ஆ:\n        அச்சிடு 1\n    அச்சிடு 2\nஅச்சிடு 3",
         "(while அ (block (if ஆ (block (print 1))) (print 2))) | (print 3)"},
        {"சுற்று அ:\n    அச்சிடு 1 அச்சிடு 2\n", "(while அ (block (print 1) (print 2)))"},
    });
    // A block needs both a new line and a deeper indent. Either one missing gives ஸெவோ-202, and
    // the second row reports it at the unindented statement.
    expectErrors({
        {"எனில் அ: அச்சிடு 1", "ஸெவோ-202", 1},
        {"எனில் அ:\nஅச்சிடு 1", "ஸெவோ-202", 2},
    });
    // A block whose INDENT has no DEDENT, cut off by the end of input. The report takes the line
    // of END_OF_FILE, 3, and not that of the INDENT, 2.
    std::optional<testsupport::Report> report =
        failureOfTokens({tok(TokenType::KEYWORD, "சுற்று"), tok(TokenType::IDENTIFIER, "அ"), tok(TokenType::COLON),
                         tok(TokenType::NEWLINE), tok(TokenType::INDENT, "4", 2), tok(TokenType::KEYWORD, "விடு", 2),
                         tok(TokenType::NEWLINE, "\n", 2), tok(TokenType::END_OF_FILE, "", 3)});
    ASSERT_TRUE(report);
    EXPECT_EQ(report->code, "ஸெவோ-292");
    EXPECT_EQ(report->line, 3);
}

// The text plays no part: BADGE passes with an empty one, while STRING fails with அ, which passes
// as an IDENTIFIER. KEYWORD passes too, so a caller that must refuse keywords can't rely on this
// function alone.
TEST(NameRule, DependsOnTheKindOnly) {
    struct Case {
        TokenType type;
        const char* text;
        bool valid;
    } cases[] = {
        {TokenType::KEYWORD, "எனில்", true},  {TokenType::IDENTIFIER, "அ", true},
        {TokenType::HEIGHT, "உயரம்", true},   {TokenType::WIDTH, "அகலம்", true},
        {TokenType::TEXT, "உரை", true},       {TokenType::PAGE, "பக்கம்", true},
        {TokenType::CONTAINER, "x", true},    {TokenType::BADGE, "", true},
        {TokenType::NUMBER, "1", false},      {TokenType::STRING, "அ", false},
        {TokenType::BOOLEAN, "மெய்", false},  {TokenType::PRIVATE, "ரகசிய", false},
        {TokenType::OPERATOR, "கூட்டு", false}, {TokenType::TITLE, "தலைப்பு", false},
        {TokenType::SEARCH_STYLE, "", false}, {TokenType::END_OF_FILE, "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isValidVariableName(Token{c.type, c.text, 1}), c.valid) << c.text;
}

// A kind such as COLUMN is enough whatever its text. An IDENTIFIER has to match a widget word
// exactly, so Scrollbar2 fails. A KEYWORD passes for எனில் but not for சுற்று, and a STRING is
// refused even when it spells a widget word.
TEST(WidgetWords, KindsWordsAndTheConditional) {
    EXPECT_TRUE(isWidgetToken(Token{TokenType::COLUMN, "anything", 1}));
    EXPECT_TRUE(isWidgetToken(Token{TokenType::IDENTIFIER, "Scrollbar", 1}));
    EXPECT_TRUE(isWidgetToken(Token{TokenType::IDENTIFIER, "கீழிறங்கி", 1}));
    EXPECT_TRUE(isWidgetToken(Token{TokenType::KEYWORD, "எனில்", 1}));
    EXPECT_FALSE(isWidgetToken(Token{TokenType::KEYWORD, "சுற்று", 1}));
    EXPECT_FALSE(isWidgetToken(Token{TokenType::IDENTIFIER, "Scrollbar2", 1}));
    EXPECT_FALSE(isWidgetToken(Token{TokenType::PAGE, "பக்கம்", 1}));
    EXPECT_FALSE(isWidgetToken(Token{TokenType::SEARCH_STYLE, "", 1}));
    EXPECT_FALSE(isWidgetToken(Token{TokenType::STRING, "பெட்டி", 1}));
}

// An else-if becomes the else part of the if before it, so a chain nests. A switch keeps duplicate
// cases, and a default that stands between two cases is dumped after them. A catch with no name,
// with or without empty brackets, gets the name பிழை. In அச்சிடு (1) அ = 2 the closing bracket
// ends the print, so the assignment is a statement of its own.
TEST(ControlFlow, Trees) {
    expectTrees({
        {"அச்சிடு()", "(print)"},
        {"அச்சிடு 1, அ, \"இ\"", "(print 1 அ \"இ\")"},
        {"அச்சிடு(1, 2)", "(print 1 2)"},
        {"அச்சிடு (1) அ = 2", "(print 1) | (= அ 2)"},
        {"எனில் அ:\n    விடு\nஇல்லைஎனில் ஆ:\n    விடு\nஇல்லைஎனில் இ:\n    விடு\nஇல்லை:\n    நிறுத்து\n",
         "(if அ (block (pass)) (if ஆ (block (pass)) (if இ (block (pass)) (block (break)))))"},
        {"ஒவ்வொன்றாக அ இல் ஆ:\n    தொடர்\n", "(for அ ஆ (block (continue)))"},
        {"ஒவ்வொன்றாக உயரம் இல் [1]:\n    விடு\n", "(for உயரம் [ 1 ] (block (pass)))"},
        {"தேர்வு அ:\n    நிலை 1:\n        விடு\n    மற்றவை:\n        விடு\n\n    நிலை 1:\n        நிறுத்து\n",
         "(switch அ (case 1 (block (pass))) (case 1 (block (break))) (default (block (pass))))"},
        {"தேர்வு அ:\n    மற்றவை:\n        விடு\n", "(switch அ (default (block (pass))))"},
        {"முயற்சி:\n    விடு\nபிடி:\n    விடு\n", "(try (block (pass)) பிழை (block (pass)))"},
        {"முயற்சி:\n    விடு\nபிடி():\n    விடு\n", "(try (block (pass)) பிழை (block (pass)))"},
        {"முயற்சி:\n    விடு\nபிடி ப:\n    விடு\n", "(try (block (pass)) ப (block (pass)))"},
        {"முயற்சி:\n    விடு\nபிடி (ப):\n    விடு\n", "(try (block (pass)) ப (block (pass)))"},
        {"காத்திரு 5 பெருக்கு 2", "(wait (பெருக்கு 5 2))"},
        {"செயல் ப():\n    திரும்பு\n", "(fn ப () (block (return)))"},
        {"செயல் ப():\n    எனில் அ:\n        திரும்பு அ கூட்டு 1\n", "(fn ப () (block (if அ (block (return (கூட்டு அ 1))))))"},
    });
}

TEST(ControlFlow, Errors) {
    expectErrors({
        {"\nஅச்சிடு(1, 2\nஅ = 3", "ஸெவோ-204", 2},
        {"எனில்: விடு", "ஸெவோ-221", 1},
        {"எனில்\n", "ஸெவோ-221", 1},
        {"எனில் அ:\n    விடு\nஇல்லைஎனில்:\n    விடு\n", "ஸெவோ-221", 3},
        {"எனில் அ\n", "ஸெவோ-202", 1},
        {"எனில் அ:\n    விடு\nஇல்லை அ", "ஸெவோ-202", 3},
        {"சுற்று\n", "ஸெவோ-222", 1},
        {"சுற்று:", "ஸெவோ-222", 1},
        {"ஒவ்வொன்றாக அ ஆ:", "ஸெவோ-223", 1},
        {"ஒவ்வொன்றாக 5 இல் ஆ:", "ஸெவோ-223", 1},
        {"ஒவ்வொன்றாக அ இல் ஆ\n", "ஸெவோ-202", 1},
        {"\nதேர்வு அ ஆ:", "ஸெவோ-202", 2},
        {"\nதேர்வு அ: விடு", "ஸெவோ-202", 2},
        {"\nதேர்வு அ:\nநிலை 1:", "ஸெவோ-202", 2},
        {"தேர்வு அ:\n    நிலை 1:\n        விடு\n    அச்சிடு 1\n", "ஸெவோ-224", 4},
        {"தேர்வு அ:\n    மற்றவை:\n        விடு\n    மற்றவை:\n        விடு\n", "ஸெவோ-225", 4},
        {"தேர்வு அ:\n    நிலை 1\n", "ஸெவோ-202", 2},
        {"முயற்சி\n", "ஸெவோ-202", 1},
        {"முயற்சி:\n    விடு\nஅ = 1", "ஸெவோ-210", 3},
        {"முயற்சி:\n    விடு\nபிடி (ப:\n", "ஸெவோ-204", 3},
        {"முயற்சி:\n    விடு\nபிடி ப\n", "ஸெவோ-202", 3},
        {"திரும்பு 5", "ஸெவோ-233", 1},
        {"எனில் அ:\n    திரும்பு", "ஸெவோ-233", 2},
    });
    // The switch body opens and the input ends before a case or a DEDENT. This gives ஸெவோ-292, the
    // same code as an unclosed block, at the line of the end token.
    std::optional<testsupport::Report> report = failureOfTokens(
        {tok(TokenType::KEYWORD, "தேர்வு"), tok(TokenType::IDENTIFIER, "அ"), tok(TokenType::COLON),
         tok(TokenType::NEWLINE), tok(TokenType::INDENT, "4", 2), tok(TokenType::END_OF_FILE, "", 5)});
    ASSERT_TRUE(report);
    EXPECT_EQ(report->code, "ஸெவோ-292");
    EXPECT_EQ(report->line, 5);
}

TEST(ControlFlow, StatementNodesCarryNoLine) {
    // The source begins with two blank lines, so a stored line would show as 3 or more and not as
    // 0. The nodes are owned by parsed, which has to outlive the references taken below.
    Parsed parsed = parseSource("\n\nஅச்சிடு 1\nஎனில் அ:\n    அ = 1\nஇல்லை:\n    விடு\n");
    for (const StatementPtr& statement : parsed.program.statements) EXPECT_EQ(statement->line, 0);
    // The reference cast throws std::bad_cast if the second statement isn't an if, and at() throws
    // on a short list, so a wrong tree fails the test at this point.
    auto& branch = dynamic_cast<const IfStatement&>(*parsed.program.statements.at(1));
    EXPECT_EQ(branch.thenBranch->line, 0);
    EXPECT_EQ(branch.thenBranch->statements.at(0)->line, 0);
}

}  // namespace
