// Declarations and assignments: slots, recorded kinds, conversions between
// slot categories, constants and compound words.

#include <gtest/gtest.h>

#include <functional>

#include "../support/report_capture.h"
#include "codegen_fixture.h"

using namespace cg;

namespace {

// A row of an output table. `build` fills an empty program and `expected` is the whole captured
// output, closing line feed included, so a stray character fails the row as well.
struct RunCase {
    const char* what;
    std::function<void(TestProgram&)> build;
    const char* expected;
};

// Each row gets its own TestProgram, so the many rows that use `x` cannot see one another's slots.
// The checks are EXPECT, so a failing row is reported by its `what` and the later rows still run.
void expectOutputs(const std::vector<RunCase>& cases) {
    for (const RunCase& c : cases) {
        TestProgram test;
        c.build(test);
        RunResult result = run(test);
        EXPECT_EQ(result.status, 0) << c.what << "\n" << result.err;
        EXPECT_EQ(result.out, c.expected) << c.what;
    }
}

// Wraps an assignment as a statement. With the default "=" the first use of a name creates the
// variable, so no declaration is needed before it; the compound tests pass their word as `op`.
StatementPtr set(const std::string& name, ExpressionPtr value, const std::string& op = "=") {
    return statement(assign(name, std::move(value), op));
}

}  // namespace

// A later value of another kind must not be printed by the earlier kind.
TEST(Assignment, ReassignmentWithAnotherKind) {
    expectOutputs({
        {"list then number", [](TestProgram& t) {
             // After the second assignment `x` must count as a number: a print that still went by
             // the list kind would take 5000000 for a list instead of writing its digits.
             t.add(set("x", list(num("1"), num("2"))));
             t.add(set("x", num("5000000")));
             t.add(print(var("x")));
         }, "5000000\n"},
        {"number then text", [](TestProgram& t) {
             t.add(set("x", num("5")));
             t.add(set("x", str("அ")));
             t.add(print(var("x")));
         }, "அ\n"},
        {"number then list", [](TestProgram& t) {
             t.add(set("x", num("5")));
             t.add(set("x", list(num("1"))));
             t.add(print(var("x")));
         }, "[1]\n"},
        {"text then decimal", [](TestProgram& t) {
             t.add(set("x", str("abc")));
             t.add(set("x", dec("2.5")));
             t.add(print(var("x")));
         }, "2.500000\n"},
        {"decimal then integer", [](TestProgram& t) {
             t.add(set("x", dec("2.5")));
             t.add(set("x", num("3")));
             t.add(print(var("x")));
         }, "3\n"},
        {"integer then boolean", [](TestProgram& t) {
             t.add(set("x", num("5")));
             t.add(set("x", boolean("மெய்")));
             t.add(print(var("x")));
         }, "மெய்\n"},
        {"boolean then integer", [](TestProgram& t) {
             t.add(set("x", boolean("பொய்")));
             t.add(set("x", num("2")));
             t.add(print(var("x")));
         }, "2\n"},
        {"copy of a list variable is a list", [](TestProgram& t) {
             t.add(declare("x", list(num("1"))));
             t.add(declare("y", var("x")));
             t.add(print(var("y")));
         }, "[1]\n"},
        {"second declaration makes a new slot", [](TestProgram& t) {
             // The second declaration changes both kind and value: the text "a" gives way to the
             // integer 2, and later reads of `x` must find the newer slot.
             t.add(declare("x", str("a")));
             t.add(declare("x", num("2")));
             t.add(print(var("x")));
         }, "2\n"},
        {"value of an assignment is the stored value", [](TestProgram& t) {
             // This prints the assignment expression itself, not the variable read afterwards. The
             // integer 4 comes back as converted for the decimal slot, 4.000000, whereas "decimal
             // then integer" reads the variable and gets a plain 3.
             t.add(set("x", dec("1.5")));
             t.add(print(assign("x", num("4"))));
         }, "4.000000\n"},
    });
}

TEST(Assignment, CompoundWords) {
    expectOutputs({
        {"signed remainder", [](TestProgram& t) {
             // The negative number is built as 0 - 7. The remainder takes the sign of the
             // dividend, so -7 by 3 leaves -1; an unsigned remainder would give 0 and a floored
             // one 2.
             t.add(set("x", bin(num("0"), "கழி", num("7"))));
             t.add(set("x", num("3"), "மீதிசேர்"));
             t.add(print(var("x")));
         }, "-1\n"},
        {"decimal plus integer", [](TestProgram& t) {
             t.add(set("x", dec("2.5")));
             t.add(set("x", num("2"), "கூட்டிசேர்"));
             t.add(print(var("x")));
         }, "4.500000\n"},
        {"integer plus decimal makes the variable a decimal", [](TestProgram& t) {
             // The slot starts as an integer, so the sum 2 + 1.5 must change the variable's kind;
             // cutting it back to an integer would print 3.
             t.add(set("x", num("2")));
             t.add(set("x", dec("1.5"), "கூட்டிசேர்"));
             t.add(print(var("x")));
         }, "3.500000\n"},
        {"shift", [](TestProgram& t) {
             t.add(set("x", num("3")));
             t.add(set("x", num("2"), "இடதுஇசேர்"));
             t.add(print(var("x")));
         }, "12\n"},
        {"smallest integer divided by -1 wraps", [](TestProgram& t) {
             // The smallest integer is reached in two steps, 0 - 9223372036854775807 - 1, because
             // the literal 9223372036854775808 is itself out of range. Its quotient by -1 would be
             // 2^63, which does not fit; LLVM leaves a plain signed division undefined here, so
             // the generated code has to handle this divisor itself.
             t.add(set("x", bin(bin(num("0"), "கழி", num("9223372036854775807")), "கழி", num("1"))));
             t.add(set("x", bin(num("0"), "கழி", num("1")), "வகுசேர்"));
             t.add(print(var("x")));
         }, "-9223372036854775808\n"},
    });
}

TEST(Assignment, CompoundDivisionByZeroEndsTheProgram) {
    TestProgram test;
    test.add(set("x", num("10")));
    test.add(set("x", num("0"), "வகுசேர்"));
    // Must not run: the exact comparison of the output below would show "after" if the program
    // went on past the division.
    test.add(print(str("after")));
    RunResult result = run(test);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "🚨 ஸெவோ-301: சுழியத்தால் (0) வகுக்க முடியாது!\n");
}

TEST(Assignment, CodedErrors) {
    struct ErrorCase {
        const char* what;
        std::function<void(TestProgram&)> build;
        const char* code;
        // The line the report must name. The rows set it on the offending node, so a report that
        // points at an earlier statement fails.
        int line;
    };
    const ErrorCase cases[] = {
        {"constant assigned twice", [](TestProgram& t) {
             t.add(set("மாறிலி_அ", num("1")));
             t.add(statement(assign("மாறிலி_அ", num("2"), "=", 3)));
         }, "ஸெவோ-315", 3},
        {"declared constant assigned", [](TestProgram& t) {
             // The bare word is a constant name too, and its declaration counts as the first
             // write, so the assignment after it is already the second.
             t.add(declare("மாறிலி", num("1")));
             t.add(statement(assign("மாறிலி", num("2"), "=", 2)));
         }, "ஸெவோ-315", 2},
        {"undeclared variable", [](TestProgram& t) { t.add(print(var("இல்லாதது", 2))); }, "ஸெவோ-304", 2},
        {"receiver outside a structure", [](TestProgram& t) { t.add(print(var("தான்", 3))); }, "ஸெவோ-325", 3},
        {"integer literal out of range", [](TestProgram& t) { t.add(print(num("9223372036854775808", 2))); },
         "ஸெவோ-305", 2},
    };
    for (const ErrorCase& c : cases) {
        TestProgram test;
        c.build(test);
        auto generator = test.generator();
        // Just generate() runs inside the capture, so these errors must come from code generation
        // and not from building the program.
        auto report = testsupport::captureReport([&] { generator->generate(); });
        // ASSERT rather than EXPECT, since the lines below read through `report`, which holds
        // nothing when generation ended without an error.
        ASSERT_TRUE(report) << c.what;
        EXPECT_EQ(report->code, c.code) << c.what;
        EXPECT_EQ(report->line, c.line) << c.what;
    }
}

// A constant is recognised by the whole word or by the word with an underscore at the start of the
// name. The first name here lacks the underscore and the second has the word further in, so both
// may be assigned twice.
TEST(Assignment, NamesThatOnlyLookLikeConstants) {
    TestProgram test;
    test.add(set("மாறிலிஅ", num("1")));
    test.add(set("மாறிலிஅ", num("2")));
    test.add(set("அ_மாறிலி_", num("3")));
    test.add(set("அ_மாறிலி_", num("4")));
    test.add(print(var("மாறிலிஅ"), var("அ_மாறிலி_")));
    // The two values are printed with nothing between them: 2 and then 4.
    EXPECT_EQ(run(test).out, "24\n");
}
