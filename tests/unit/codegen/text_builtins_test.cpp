// The text helpers and builtins at their edges: results that must not run
// past a buffer, odd UTF-8, the type names, and a web module that verifies.

#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include <llvm/IR/Verifier.h>

#include "codegen_fixture.h"

using namespace cg;

namespace {

template <typename... Arguments>
ExpressionPtr call(const std::string& name, Arguments... arguments) {
    return expr<CallExpression>(1, var(name), items(std::move(arguments)...));
}

std::string repeated(const std::string& piece, int times, const std::string& separator = "") {
    std::string text;
    for (int i = 0; i < times; ++i) text += (i ? separator : "") + piece;
    return text;
}

// Runs one print of `item` and returns what it printed, without the line end.
std::string printed(ExpressionPtr item) {
    TestProgram test;
    test.add(print(std::move(item)));
    RunResult result = run(test);
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out.empty() ? "<nothing>" : result.out.substr(0, result.out.size() - 1);
}

}  // namespace

TEST(TextHelpers, ReplaceSizesItsResultFromTheOccurrences) {
    struct Case {
        std::string text, old, with, expected;
    };
    const std::string longer = repeated("நீளமான_மாற்று", 3);
    const Case cases[] = {
        {"", "a", "b", ""},
        {"", "", "b", ""},
        // far more output than the text's own length could hold
        {repeated("a", 3000), "a", longer, repeated(longer, 3000)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printed(call("__tamil_str_replace", str(c.text), str(c.old), str(c.with))), c.expected)
            << c.text.substr(0, 20) << " / " << c.old;
}

namespace {

// A split result prints as a list once it is in a variable (its kind is then known).
std::string printedSplit(const std::string& text, const std::string& delimiter) {
    TestProgram test;
    test.add(declare("பகுதிகள்", call("பிரி", str(text), str(delimiter))));
    test.add(print(var("பகுதிகள்")));
    RunResult result = run(test);
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out.empty() ? "<nothing>" : result.out.substr(0, result.out.size() - 1);
}

}  // namespace

TEST(TextHelpers, SplitKeepsTheLastPieceAndGrowsPastTheLiteralRoom) {
    EXPECT_EQ(printedSplit("a,b,c", ","), "[a, b, c]");
    EXPECT_EQ(printedSplit("a::b", "::"), "[a, b]");
    // An empty piece is an empty text.
    EXPECT_EQ(printedSplit("a,b,", ","), "[a, b, ]");
    EXPECT_EQ(printedSplit("", ","), "[]");
    std::string many = printedSplit(repeated("a", 3000, ","), ",");
    EXPECT_TRUE(many == "[" + repeated("a", 3000, ", ") + "]") << many.substr(0, 40);
}

TEST(TextHelpers, SubstringStepsByLeadByteAndStopsAtTheEnd) {
    struct Case {
        std::string text;
        const char* start;
        const char* length;
        std::string expected;
    };
    const Case cases[] = {
        {"\x80" "ab", "1", "1", "a"},        // a stray continuation byte is one character
        {"\xF8" "ab", "1", "2", "ab"},       // so is a byte of 0xF8 and above
        {"a\xE0", "0", "5", "a\xE0"},        // a sequence cut off by the end stops at the NUL
        {"a\xF0\x9F", "1", "1", "\xF0\x9F"},
        {"a\xE0", "2", "1", ""},
        {"😀x", "1", "1", "x"},               // four-byte characters
    };
    for (const Case& c : cases)
        EXPECT_EQ(printed(call("பகுதி", str(c.text), num(c.start), num(c.length))), c.expected) << c.text;
}

TEST(TextBuiltins, TypeNameFromRecordedKindOrValueType) {
    struct Case {
        const char* what;
        std::function<ExpressionPtr()> argument;
        const char* expected;
    };
    const Case cases[] = {
        {"list variable", [] { return var("பட்டியல்_மாறி"); }, "பட்டியல்"},
        {"map variable", [] { return var("அகராதி_மாறி"); }, "அகராதி"},
        {"text variable", [] { return var("உரை_மாறி"); }, "உரை"},
        {"unrecorded variable", [] { return var("தெரியாதது"); }, "உரை"},
        {"list literal", [] { return list(num("1")); }, "பட்டியல்"},
        {"character", [] { return chr("x"); }, "உரை"},
        {"decimal", [] { return dec("3.5"); }, "தசம_எண்"},
        {"boolean", [] { return boolean("மெய்"); }, "நிலை"},
        {"integer", [] { return num("3"); }, "எண்"},
    };
    for (const Case& c : cases) {
        TestProgram test;
        test.add(declare("பட்டியல்_மாறி", list(num("1"))));
        test.add(declare("அகராதி_மாறி", map({})));
        test.add(declare("உரை_மாறி", str("அ")));
        test.add(declare("தெரியாதது", call("zelvo_text_part", str("அ"), num("0"), num("1"))));
        test.add(print(call("என்னவகை", c.argument())));
        RunResult result = run(test);
        EXPECT_EQ(result.out, std::string(c.expected) + "\n") << c.what << result.err;
    }
    EXPECT_EQ(printed(call("என்னவகை")), "தெரியாத_வகை");
}

TEST(TextBuiltins, NumbersAndTextsMeetInEveryArgument) {
    // Numbers given where texts are expected are written out; a text given as
    // the number of a conversion is read with Tamil digits understood.
    EXPECT_EQ(printed(call("பகுதி", num("12345"), num("1"), num("2"))), "23");
    EXPECT_EQ(printed(call("தேடு", num("12345"), num("34"))), "2");
    EXPECT_EQ(printed(call("பெரியஎ", boolean("true"))), "மெய்");
    EXPECT_EQ(printed(call("எண்", str("  -௧௨"))), "-12");
    EXPECT_EQ(printed(call("தசமம்", str("௧.௨௫"))), "1.250000");
}

TEST(TextBuiltins, WebModuleVerifiesWithTheRuntimeCalls) {
    TestProgram test;
    test.add(print(call("சரம்", num("5")), call("சரம்", dec("2.5")), call("பகுதி", str("abc"), num("1"))));
    test.add(print(call("பிரி", str("a b")), call("மாற்று", str("a"), str("a"), str("b")), call("எண்", str("4"))));
    test.add(print(call("சுத்தம்", str(" a ")), call("பெரியஎ", str("a")), call("தேடு", str("a"), str("a"))));
    // Words known only at run time: an element read.
    auto element = [] { return expr<IndexExpression>(1, list(str("12")), num("0")); };
    test.add(print(call("எண்", element()), call("தசமம்", element()), call("பகுதி", element(), num("1"))));
    auto generator = test.generator(kWebTarget);
    generator->generate();
    llvm::Module& module = *generator->module;
    EXPECT_FALSE(llvm::verifyModule(module, &llvm::errs()));
    // All of them the page's runtime supplies, built with it from the same C.
    for (const char* name : {"zelvo_integer_text", "zelvo_decimal_text", "zelvo_text_part", "__tamil_str_split",
                             "__tamil_str_replace", "__tamil_atoll", "__tamil_atof"}) {
        ASSERT_NE(module.getFunction(name), nullptr) << name;
        EXPECT_TRUE(module.getFunction(name)->isDeclaration()) << name;
    }
}
