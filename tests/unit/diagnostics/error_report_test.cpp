/*
 * Checks the printed error report line by line, along with how it ends the program and how wide it
 * takes a text to be. Most tests fill a ReportInput, change the fields they are about, and pass it
 * through report(), which captures the output instead of letting the process exit. linesOf() then
 * splits the text, and the checks address lines by fixed index, so a line added to the report
 * shifts the expectations in several tests. One death test runs without the capture to see the
 * real exit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "diagnostics/error_dictionary.h"
#include "diagnostics/error_handler.h"
#include "diagnostics/proverbs.h"
#include "tests/unit/support/report_capture.h"

namespace {

const std::string RED = "\x1b[1;31m";
const std::string BLUE = "\x1b[1;34m";
const std::string CYAN = "\x1b[1;36m";
const std::string YELLOW = "\x1b[1;93m";
const std::string GREEN = "\x1b[1;32m";
const std::string DIM = "\x1b[2;37m";
const std::string RESET = "\x1b[0m";
// The parentheses matter: with braces this would be a list of two characters, not sixty hyphens.
const std::string RULE(60, '-');
// Built from YELLOW and RESET, so it must stay below them; globals in one file are initialised in
// the order they are written.
const std::string CARET_LINE = "       |  " + YELLOW + "        ▲" + RESET;

// The defaults describe one complete report, so a test sets only what it is about. The kind is a
// plain int so that values outside the known kinds can be tried as well.
struct ReportInput {
    int kind = 1;
    std::string code = "ஸெவோ-202";
    std::string message = "msg";
    std::string fileName = "முதன்மை.ஸெல்வோ";
    int line = 3;
    std::string sourceLine = "எனில் x பெரிது 5";
    std::string fix = "fix";
};

// Runs the report under capture. An empty result means that the report came back to its caller,
// which counts as a failure; the empty Report returned then lets the calling test carry on to its
// own checks.
testsupport::Report report(const ReportInput& in) {
    auto captured = testsupport::captureReport([&] {
        ErrorHandler::அறிக்கை(static_cast<பிழைவகை>(in.kind), in.code, in.message, in.fileName,
                              in.line, in.sourceLine, in.fix);
    });
    if (!captured) {
        ADD_FAILURE() << "the report returned to its caller";
        return {};
    }
    return *captured;
}

// Every line of the report ends in a newline; the pieces between them.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each step starts just past the last newline, so "a\n\nb\n" gives "a", "" and "b". Text after
    // the final newline is not added as a line, but fails the check below.
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    EXPECT_EQ(start, text.size()) << "text after the last newline";
    return lines;
}

TEST(ErrorReport, PrintsTheWorkedExampleLineForLine) {
    const auto& entry = பிழை_அகராதி.at("ஸெவோ-202");
    ReportInput in;
    in.message = entry.செய்தி;
    in.fix = entry.தீர்வு;
    auto r = report(in);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.code, "ஸெவோ-202");
    EXPECT_EQ(r.line, 3);

    // Eighteen lines are expected. "PROVERB" at index 15 is only a marker, because the proverb can
    // differ from run to run; that line is checked separately below.
    const std::vector<std::string> expected = {
        "",
        RED + RULE + RESET,
        "  🚨 [ " + YELLOW + "ஸெவோ-202" + RESET + " ] :: " + RED + "இலக்கணப் பிழை" + RESET,
        RED + RULE + RESET,
        "  " + BLUE + "📂 கோப்பு  " + RESET + ": முதன்மை.ஸெல்வோ",
        "  " + BLUE + "📍 இடம்    " + RESET + ": வரி 3",
        DIM + "  " + RULE + RESET,
        CYAN + "  🔍 பிழை கண்டறியப்பட்ட பகுதி:" + RESET,
        "    03 |  எனில் x பெரிது 5",
        CARET_LINE,
        RED + "       ╰── குறிப்பு: எதிர்பார்க்கப்பட்ட ':' விடுபட்டுள்ளது." + RESET,
        DIM + "  " + RULE + RESET,
        GREEN + "  💡 சரி செய்யும் முறை:" + RESET,
        "     ஒரு பிளாக்கைத் தொடங்கும் முன் அல்லது நிபந்தனைக்குப் பிறகு ':' வை.",
        DIM + "  " + RULE + RESET,
        "PROVERB",
        DIM + "  " + RULE + RESET,
        "",
    };
    auto lines = linesOf(r.text);
    // Stops the test on a wrong count, since the loop and the later lines[15] would otherwise
    // index past the end.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (expected[i] == "PROVERB") continue;
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    }

    // The proverb sits inside the report's own quotes; greedy so that a
    // proverb holding quotes of its own still matches whole.
    std::smatch m;
    // regex_match has to cover the whole line, so the colour codes and both quotes are checked
    // too. The match refers to the characters of lines[15], which must stay alive while m is in
    // use.
    ASSERT_TRUE(std::regex_match(lines[15], m, std::regex("  \x1b\\[1;93m✨ \"(.*)\"\x1b\\[0m")))
        << lines[15];
    EXPECT_NE(std::find(PROVERBS.begin(), PROVERBS.end(), m[1].str()), PROVERBS.end())
        << m[1].str();
}

TEST(ErrorReport, NumberColumnPadsSingleDigitsOnly) {
    struct Case {
        int line;
        std::string column;
    };
    // The number is padded to two digits and never cut: 7 gives 07, 10 stays as it is, and 123
    // makes the column one character wider.
    const Case cases[] = {
        {7, "    07"}, {0, "    00"}, {9, "    09"}, {10, "    10"}, {123, "    123"},
    };
    for (const auto& c : cases) {
        ReportInput in;
        in.line = c.line;
        in.sourceLine = "x";
        auto lines = linesOf(report(in).text);
        ASSERT_EQ(lines.size(), 18u);
        EXPECT_EQ(lines[5], "  " + BLUE + "📍 இடம்    " + RESET + ": வரி " + std::to_string(c.line));
        EXPECT_EQ(lines[8], c.column + " |  x") << "line " << c.line;
        // The caret does not follow the number: it stays where it is.
        EXPECT_EQ(lines[9], CARET_LINE) << "line " << c.line;
    }
}

TEST(ErrorReport, LabelsEachKindAndFallsBackForUnknownOnes) {
    struct Case {
        int kind;
        std::string label;
    };
    // Kinds 0 to 4 have labels of their own. The next number up, a negative one and a very large
    // one all get the general label.
    const Case cases[] = {
        {0, "சொல் பிழை"},      {1, "இலக்கணப் பிழை"},      {2, "பொருள் பிழை"},
        {3, "செயல்பாட்டுப் பிழை"}, {4, "இயக்கநேரப் பிழை"}, {5, "பிழை"},
        {-1, "பிழை"},          {1000, "பிழை"},
    };
    for (const auto& c : cases) {
        ReportInput in;
        in.kind = c.kind;
        auto lines = linesOf(report(in).text);
        ASSERT_EQ(lines.size(), 18u);
        EXPECT_EQ(lines[2], "  🚨 [ " + YELLOW + "ஸெவோ-202" + RESET + " ] :: " + RED + c.label + RESET)
            << "kind " << c.kind;
    }
}

TEST(ErrorReport, EmptyTextsKeepTheirFrame) {
    ReportInput in;
    in.message = "";
    in.fileName = "";
    in.sourceLine = "";
    in.fix = "";
    auto r = report(in);
    EXPECT_EQ(r.status, 1);
    auto lines = linesOf(r.text);
    // Empty texts must not drop any line, or the fixed positions used here would no longer hold.
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[4], "  " + BLUE + "📂 கோப்பு  " + RESET + ": ");
    EXPECT_EQ(lines[8], "    03 |  ");
    EXPECT_EQ(lines[10], RED + "       ╰── குறிப்பு: " + RESET);
    EXPECT_EQ(lines[13], "     ");
}

TEST(ErrorReport, TextsArePrintedAsReceived) {
    ReportInput in;
    in.message = "a \"quoted\" % message ";
    in.fix = "  two-space fix %s";
    in.sourceLine = "\tindented line";
    auto lines = linesOf(report(in).text);
    ASSERT_EQ(lines.size(), 18u);
    // The tab in the source line is neither trimmed nor expanded.
    EXPECT_EQ(lines[8], "    03 |  \tindented line");
    EXPECT_EQ(lines[10], RED + "       ╰── குறிப்பு: a \"quoted\" % message " + RESET);
    // The report's five spaces of margin come before the two of the text itself, which makes
    // seven. The %s stays as it is, so the text is not used as a format string.
    EXPECT_EQ(lines[13], "       two-space fix %s");
}

TEST(ErrorReport, NeverReturnsAndWritesNothingToStandardError) {
    std::ostringstream err;
    std::streambuf* saved = std::cerr.rdbuf(err.rdbuf());
    bool ranOn = false;
    auto captured = testsupport::captureReport([&] {
        ErrorHandler::அறிக்கை(சொல்பிழை, "ஸெவோ-101", "m", "f", 1, "s", "x");
        // Reached only if the report returns, so the flag shows whether control came back into the
        // lambda.
        ranOn = true;
    });
    // Restored before the first ASSERT, which may leave the test early; std::cerr would then keep
    // pointing at the buffer of a destroyed local stream.
    std::cerr.rdbuf(saved);
    ASSERT_TRUE(captured.has_value());
    EXPECT_EQ(captured->status, 1);
    EXPECT_FALSE(ranOn);
    EXPECT_EQ(err.str(), "");
}

// Without a test ender installed, the report really ends the process.
TEST(ErrorReportDeathTest, ExitsTheProcessWithStatusOne) {
    // In this style the child process runs the test binary afresh up to the death test, instead of
    // continuing from a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ErrorHandler::அறிக்கை(பொருள்பிழை, "ஸெவோ-399", "m", "f", 1, "s", "x"),
                testing::ExitedWithCode(1), "");
}

TEST(VisualWidth, CountsColumnsByLeadByte) {
    struct Case {
        std::string text;
        int width;
    };
    // The widths add up character by character: "a🚨அ" is 1 + 2 + 1 = 4. The first byte alone sets
    // both the width and how far to step, so a cut-off sequence has its full width counted even
    // though its remaining bytes are absent.
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"é", 1},                  // two bytes
        {"அ", 1},                  // three bytes
        {"கோ", 2},                 // letter and vowel sign: one column each
        {"🚨", 2},                 // four bytes
        {"a🚨அ", 4},
        {"\xF0\x9F", 2},           // a cut-off sequence still counts as one step
        {"\x80x", 1},              // a stray continuation byte swallows the next
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorHandler::visualWidth(c.text), c.width) << c.text;
}

}  // namespace
