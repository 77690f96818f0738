// Deep nesting ends in a stack-overflow report instead of a crash, and no
// token sequence crashes the parser or reads past its end.

#include <random>

#include "parse_support_cases.h"

namespace {

std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Nested blocks, one space of indentation per level.
std::string nestedIfs(int depth) {
    // Depth 2 gives headers indented by 0 and 1 spaces and a விடு indented by 2, so the innermost
    // block has a body. Header number n stands on line n.
    std::string out;
    for (int i = 0; i < depth; ++i) out += std::string(i, ' ') + "எனில் அ:\n";
    return out + std::string(depth, ' ') + "விடு\n";
}

TEST(Nesting, DeepNestingIsReportedNotOverflowed) {
    const std::string deepIfs = nestedIfs(1000);
    const std::string longElseIf = "எனில் அ:\n விடு\n" + repeat("இல்லைஎனில் அ:\n விடு\n", 5000);
    const std::string parens = "அ = " + repeat("(", 5000) + "1" + repeat(")", 5000);
    const std::string prefixes = "அ = " + repeat("குறை ", 5000) + "1";
    const std::string lists = "அ = " + repeat("[", 5000) + repeat("]", 5000);
    const std::string maps = "அ = " + repeat("{அ: ", 5000) + "1" + repeat("}", 5000);
    const std::string sums = "அ = 1" + repeat(" கூட்டு 1", 5000);
    const std::string members = "அ" + repeat(".ஆ", 5000) + " = 1";
    const std::string calls = "அ" + repeat("()", 5000);
    // Chains that are each short enough, nested so that the tree is not.
    std::string nestedSums = "1";
    // Each of the five rounds wraps the previous text in parentheses and adds 1000 links. No
    // single chain is longer than those accepted in OrdinaryDepthsParse and the parentheses are
    // five deep, but the left operands stack up to 5000 links. Limiting each chain separately
    // would let this through.
    for (int level = 0; level < 5; ++level) nestedSums = "(" + nestedSums + repeat(" கூட்டு 1", 1000) + ")";
    nestedSums = "அ = " + nestedSums;
    const std::string conditionals = "அ = " + repeat("அ ? 1 : ", 5000) + "1";
    const std::string assignments = repeat("அ = ", 5000) + "1";
    const std::string lambdas = "ப = " + repeat("அ => ", 5000) + "1";
    // Nothing here is closed, so the depth report has to come before one about a missing ')'.
    const std::string arguments = "ப" + repeat("(", 5000);
    struct Case {
        const char* name;
        // The cases refer to the strings above rather than copying them, so those must stay alive
        // and unchanged while the loop runs.
        const std::string& source;
        int line;
    } cases[] = {
        {"blocks", deepIfs, 200},        {"else-if links", longElseIf, 5001},
        {"parentheses", parens, 1},      {"prefix operators", prefixes, 1},
        {"lists", lists, 1},             {"maps", maps, 1},
        {"binary chain", sums, 1},       {"member chain", members, 1},
        {"call chain", calls, 1},        {"conditionals", conditionals, 1},
        {"assignments", assignments, 1}, {"arrow lambdas", lambdas, 1},
        {"argument lists", arguments, 1}, {"nested chains", nestedSums, 1},
    };
    for (const Case& c : cases) {
        testsupport::Report report = failureOf(c.source);
        EXPECT_EQ(report.code, "ஸெவோ-381") << c.name;
        EXPECT_EQ(report.line, c.line) << c.name;
    }
}

// Only real nesting counts toward the nesting limit: flat chains of a
// thousand links are ordinary programs.
TEST(Nesting, OrdinaryDepthsParse) {
    // These sizes mark the accepted side of the limits: 60 blocks, 150 parentheses and 1000 links
    // parse, while the test above expects reports for its larger inputs. Lowering a limit below
    // one of them fails here.
    const std::string parens = "அ = " + repeat("(", 150) + "1" + repeat(")", 150);
    const std::string sums = "அ = 1" + repeat(" கூட்டு 1", 1000);
    const std::string ifs = nestedIfs(60);
    const std::string elseIfs = "எனில் அ:\n விடு\n" + repeat("இல்லைஎனில் அ சமம் 1:\n விடு\n", 1000) + "இல்லை:\n விடு\n";
    const std::string members = "அ" + repeat(".ஆ", 1000) + " = 1";
    // Combines both kinds of depth, a chain of 1000 links inside 150 parentheses, to show that
    // sizes accepted separately are also accepted together.
    const std::string sumsInParens = "அ = " + repeat("(", 150) + "1" + repeat(" கூட்டு 1", 1000) + repeat(")", 150);
    for (const std::string& source : {parens, sums, ifs, elseIfs, members, sumsInParens})
        EXPECT_EQ(failureOf(source).code, "none");
}

// A compound assignment to an element reads its target too, so a target that
// holds such assignments doubles with every level: the copies are bounded.
TEST(Nesting, NestedCompoundTargetsAreBounded) {
    std::string index = "0";
    // Each round puts the whole previous assignment into the key of a new one: அ[0] கூட்டிசேர் 1,
    // then அ[அ[0] கூட்டிசேர் 1] கூட்டிசேர் 1. Copying the key for the reread would double the tree
    // every round, about 1000 times after 10 rounds and 10^18 after 60.
    for (int level = 0; level < 10; ++level) index = "அ[" + index + "] கூட்டிசேர் 1";
    EXPECT_EQ(failureOf(index).code, "none");
    // The reread names the key rather than copying it, so depth costs nothing.
    for (int level = 10; level < 60; ++level) index = "அ[" + index + "] கூட்டிசேர் 1";
    EXPECT_EQ(failureOf("\n" + index).code, "none");
}

// Random token lists over the grammar's own vocabulary: every one either
// parses or ends in a coded report; none crashes or hangs.
TEST(Fuzz, RandomTokenSequencesEndCleanly) {
    const std::vector<Token> vocabulary = {
        {TokenType::KEYWORD, "எனில்", 1},       {TokenType::KEYWORD, "இல்லைஎனில்", 1},
        {TokenType::KEYWORD, "இல்லை", 1},       {TokenType::KEYWORD, "சுற்று", 1},
        {TokenType::KEYWORD, "ஒவ்வொன்றாக", 1},  {TokenType::KEYWORD, "இல்", 1},
        {TokenType::KEYWORD, "தேர்வு", 1},      {TokenType::KEYWORD, "நிலை", 1},
        {TokenType::KEYWORD, "மற்றவை", 1},      {TokenType::KEYWORD, "முயற்சி", 1},
        {TokenType::KEYWORD, "பிடி", 1},        {TokenType::KEYWORD, "செயல்", 1},
        {TokenType::KEYWORD, "கட்டமைப்பு", 1},  {TokenType::KEYWORD, "வடிவமைப்பு", 1},
        {TokenType::KEYWORD, "வகை", 1},         {TokenType::KEYWORD, "பொது", 1},
        {TokenType::KEYWORD, "திரும்பு", 1},    {TokenType::KEYWORD, "வினை", 1},
        {TokenType::KEYWORD, "விடு", 1},        {TokenType::KEYWORD, "அச்சிடு", 1},
        {TokenType::KEYWORD, "மாற்று", 1},      {TokenType::KEYWORD, "நூஇறக்கி", 1},
        {TokenType::PRIVATE, "ரகசிய", 1},       {TokenType::IDENTIFIER, "அ", 1},
        {TokenType::IDENTIFIER, "காட்சி_நிலை", 1}, {TokenType::NUMBER, "1", 1},
        {TokenType::STRING, "#", 1},            {TokenType::STRING, "", 1},
        {TokenType::OPERATOR, "கூட்டு", 1},     {TokenType::OPERATOR, "கழி", 1},
        {TokenType::OPERATOR, "=>", 1},         {TokenType::OPERATOR, "பெரிது", 1},
        {TokenType::COMPOUND_ASSIGN, "கூட்டிசேர்", 1}, {TokenType::ASSIGN, "=", 1},
        {TokenType::LPAREN, "(", 1},            {TokenType::RPAREN, ")", 1},
        {TokenType::LBRACKET, "[", 1},          {TokenType::RBRACKET, "]", 1},
        {TokenType::LBRACE, "{", 1},            {TokenType::RBRACE, "}", 1},
        {TokenType::COLON, ":", 1},             {TokenType::QUESTION, "?", 1},
        {TokenType::DOT, ".", 1},               {TokenType::COMMA, ",", 1},
        {TokenType::NEWLINE, "\n", 1},          {TokenType::INDENT, "4", 1},
        {TokenType::DEDENT, "0", 1},            {TokenType::BACKGROUND, "நிறம்", 1},
        {TokenType::SET_STATE, "புதுப்பி", 1},  {TokenType::UNARY_MINUS, "குறை", 1},
        {TokenType::HEIGHT, "உயரம்", 1},        {TokenType::PAGE, "பக்கம்", 1},
        {TokenType::TITLE, "தலைப்பு", 1},       {TokenType::INVALID, "", 1},
    };
    // The fixed seed makes a failing round repeatable. The standard fixes the output of mt19937,
    // and plain remainders keep the draws the same across libraries, which a distribution class
    // would not promise. Changing the vocabulary changes the sequences.
    std::mt19937 random(20261217);
    int reports = 0;
    for (int round = 0; round < 1000; ++round) {
        // Lengths run from 0 to 39, so empty input is covered too.
        std::vector<Token> tokens(random() % 40);
        for (Token& token : tokens) token = vocabulary[random() % vocabulary.size()];
        // About half the rounds get no end token, so the parser must also stop at the end of the
        // list itself.
        if (random() % 2) tokens.push_back(Token{TokenType::END_OF_FILE, "", 1});
        std::optional<testsupport::Report> report =
            testsupport::captureReport([&] { Parser(tokens, "", "").parse(); });
        if (report) {
            ++reports;
            EXPECT_EQ(report->status, 1);
            // rfind with position 0 matches at the very start or not at all, so this tests that
            // the code begins with the prefix.
            EXPECT_EQ(report->code.rfind("ஸெவோ-", 0), 0u);
        }
    }
    // The checks in the loop run just for rounds that report. If none did, they would pass without
    // testing anything, so at least one is required.
    EXPECT_GT(reports, 0);
}

}  // namespace
