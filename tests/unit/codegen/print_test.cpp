// Printing values of every kind, run end to end in memory.

#include <gtest/gtest.h>

#include <functional>

#include "codegen_fixture.h"

using namespace cg;

namespace {

// Each case builds a small syntax tree straight into a TestProgram, without source text, and its
// whole output, final newline included, is compared with the expected string. The table tests go
// through outputOf, which builds, runs and checks the exit status. The last two tests drive run
// themselves, since one puts every number through several statements and the other passes program
// arguments.
struct PrintCase {
    const char* what;
    std::function<void(TestProgram&)> build;
    const char* expected;
};

// EXPECT is used because ASSERT cannot return from a function that gives a value; after a failed
// run the output is still returned and compared, so both failures show.
std::string outputOf(const PrintCase& c) {
    TestProgram test;
    c.build(test);
    RunResult result = run(test);
    EXPECT_EQ(result.status, 0) << c.what << "\n" << result.err;
    return result.out;
}

}  // namespace

TEST(Print, EachKindByItsOwnFormat) {
    const PrintCase cases[] = {
        {"no items", [](TestProgram& t) { t.add(print()); }, "\n"},
        {"text then integer, no separator", [](TestProgram& t) { t.add(print(str("அ"), num("5"))); }, "அ5\n"},
        {"decimal", [](TestProgram& t) { t.add(print(dec("2.5"))); }, "2.500000\n"},
        {"booleans", [](TestProgram& t) { t.add(print(boolean("மெய்"), boolean("false"), boolean("true"), boolean("True"))); },
         "மெய்பொய்மெய்பொய்\n"},
        {"character", [](TestProgram& t) { t.add(print(chr("x"))); }, "x\n"},
        {"negative integer", [](TestProgram& t) { t.add(print(bin(num("0"), "கழி", num("5")))); }, "-5\n"},
        {"largest integer", [](TestProgram& t) { t.add(print(num("9223372036854775807"))); }, "9223372036854775807\n"},
        {"tamil digits", [](TestProgram& t) { t.add(print(num("௧௨"), str(" "), dec("௩.௫"))); }, "12 3.500000\n"},
        {"escapes", [](TestProgram& t) { t.add(print(str("a\\tb\\\"c\\q\\"))); }, "a\tb\"c\\q\\\n"},
        {"nul escape ends the text", [](TestProgram& t) { t.add(print(str("ab\\0cd"))); }, "ab\n"},
        {"grouping three deep", [](TestProgram& t) {
             // Going through a variable means the print has to find the kind of x beneath three
             // groups, not that of a literal.
             t.add(declare("x", num("4")));
             t.add(print(group(group(group(var("x"))))));
         }, "4\n"},
    };
    for (const PrintCase& c : cases) EXPECT_EQ(outputOf(c), c.expected) << c.what;
}

TEST(Print, ListsAndMapsInBracketNotation) {
    // Texts inside a list or as a map's value print bare, while map keys are quoted, as in {"a":
    // 1, "name": abc}.
    const PrintCase cases[] = {
        {"list", [](TestProgram& t) { t.add(print(list(num("1"), num("2"), num("3")))); }, "[1, 2, 3]\n"},
        {"empty list and map", [](TestProgram& t) { t.add(print(list(), map({}))); }, "[]{}\n"},
        {"one element", [](TestProgram& t) { t.add(print(list(num("7")))); }, "[7]\n"},
        {"text and boolean", [](TestProgram& t) { t.add(print(list(str("abc"), boolean("மெய்")))); }, "[abc, மெய்]\n"},
        {"nested", [](TestProgram& t) { t.add(print(list(list(num("1"), num("2")), num("3")))); }, "[[1, 2], 3]\n"},
        {"map", [](TestProgram& t) {
             std::vector<std::pair<std::string, ExpressionPtr>> entries;
             entries.emplace_back("a", num("1"));
             entries.emplace_back("name", str("abc"));
             t.add(print(map(std::move(entries))));
         }, "{\"a\": 1, \"name\": abc}\n"},
        {"list variable", [](TestProgram& t) {
             // The second element is computed as 0 - 2, so the list also holds an expression's
             // result, not just literals.
             t.add(declare("l", list(num("1"), bin(num("0"), "கழி", num("2")))));
             t.add(print(var("l")));
         }, "[1, -2]\n"},
        {"decimal element travels as its text", [](TestProgram& t) { t.add(print(list(dec("2.5")))); }, "[2.500000]\n"},
        {"element without value is 0", [](TestProgram& t) { t.add(print(list(expr<GroupingExpression>(1, nullptr)))); }, "[0]\n"},
    };
    for (const PrintCase& c : cases) EXPECT_EQ(outputOf(c), c.expected) << c.what;
}

// Integers that fall inside the address window used to be read as memory.
TEST(Print, IntegersInTheAddressWindowNeverCrash) {
    const char* numbers[] = {"4194304", "4194312", "5000000", "39916800", "268435456", "87960930222080",
                             "140737488355320"};
    for (const char* number : numbers) {
        TestProgram test;
        test.add(print(list(num(number))));
        // Adding 0 keeps the value but makes it the result of an operation stored in a variable, a
        // second route to print beside the list element above.
        test.add(statement(assign("x", bin(num(number), "கூட்டு", num("0")))));
        test.add(print(var("x")));
        RunResult result = run(test);
        EXPECT_EQ(result.status, 0) << number << result.err;
        // For 5000000 the whole output must be "[5000000]", a line break, "5000000" and another
        // line break.
        EXPECT_EQ(result.out, "[" + std::string(number) + "]\n" + number + "\n");
    }
}

// Both names must give the same list, in the order the arguments were passed, with the program's
// own name first.
TEST(Print, ProgramArgumentsAreAList) {
    TestProgram test;
    test.add(print(var("வாதங்கள்")));
    test.add(print(var("கட்டளை_வாதங்கள்")));
    RunResult result = run(test, {"நிரல்.ஸெல்வோ", "ஒன்று", "2"});
    EXPECT_EQ(result.out, "[நிரல்.ஸெல்வோ, ஒன்று, 2]\n[நிரல்.ஸெல்வோ, ஒன்று, 2]\n");
}
