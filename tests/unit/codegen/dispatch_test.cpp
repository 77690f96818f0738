// Dispatch: widgets met as statements, code after a jump still verifies, and
// function bodies see their own scope.

#include <gtest/gtest.h>

#include <functional>

#include "../support/report_capture.h"
#include "codegen_fixture.h"

using namespace cg;

namespace {

// Builds small syntax trees by hand, hands them to the fixture's generator, and checks either the
// resulting module or what the program prints when run. The first test inspects the calls in the
// module, and the scope test captures the error report raised during generation. The others go
// through run and compare exit status and output. Trees are moved into the TestProgram, so a
// program has to be filled before its generator is made. This helper wraps at most one statement,
// and a null argument gives an empty body.
BlockPtr block(StatementPtr only = nullptr) {
    auto body = std::make_unique<BlockStatement>();
    if (only) body->statements.push_back(std::move(only));
    return body;
}

}  // namespace

// A widget met as a statement is drawn where it stands, at (0, 0).
TEST(Dispatch, WidgetOutsideAWebApplicationDrawsInPlace) {
    TestProgram test;
    PropertyMap properties;
    properties["உரை"] = str("அ");
    test.add(std::make_unique<WidgetNode>("உரை", std::move(properties), StatementList{}));
    auto generator = test.generator();
    generator->generate();
    llvm::Function* draw = generator->module->getFunction("zelvo_draw_text");
    ASSERT_NE(draw, nullptr);
    ASSERT_FALSE(draw->use_empty());
    // The use_empty assertion above has to come first, because user_begin on a function without
    // users cannot be dereferenced. The cast also insists that the user is a call and not some
    // other reference to the function.
    auto* call = llvm::cast<llvm::CallInst>(*draw->user_begin());
    EXPECT_EQ(call->getFunction()->getName(), "main");
}

TEST(Dispatch, CodeAfterReturnCompilesIntoUnreachedBlock) {
    TestProgram test;
    // Nothing calls f, so its return values are not under test. What matters is that a body with a
    // print and a second return after the first return still compiles.
    auto body = block(std::make_unique<ReturnStatement>(num("1")));
    body->statements.push_back(print(str("never")));
    body->statements.push_back(std::make_unique<ReturnStatement>(num("2")));
    test.add(std::make_unique<FunctionDefinitionStatement>(word("f", TokenType::IDENTIFIER), std::vector<Param>{},
                                                           std::move(body)));
    // There is no loop around these two jumps. The print after them must still run, which the
    // expected "ok" shows.
    test.add(std::make_unique<BreakStatement>());
    test.add(std::make_unique<ContinueStatement>());
    test.add(print(str("ok")));
    RunResult result = run(test);
    EXPECT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_EQ(result.out, "ok\n");
}

TEST(Dispatch, FunctionBodySeesOnlyItsOwnVariables) {
    TestProgram test;
    test.add(declare("x", num("1")));
    test.add(std::make_unique<FunctionDefinitionStatement>(word("f", TokenType::IDENTIFIER), std::vector<Param>{},
                                                           block(print(var("x", 3)))));
    auto generator = test.generator();
    auto report = testsupport::captureReport([&] { generator->generate(); });
    ASSERT_TRUE(report);
    EXPECT_EQ(report->code, "ஸெவோ-304");
    EXPECT_EQ(report->line, 3);
}

TEST(Dispatch, NumericOperators) {
    struct Case {
        ExpressionPtr (*make)();
        const char* expected;
    };
    // Two integers divide to an integer, so 7 by 2 gives 3. The remainder keeps the sign of the
    // dividend: 0 - 7 is -7, and its remainder by 2 is -1, not 1. One decimal operand makes the
    // result decimal, printed with six places, as in 1 + 2.5 = 3.500000.
    const Case cases[] = {
        {[] { return bin(num("7"), "வகு", num("2")); }, "3"},
        {[] { return bin(bin(num("0"), "கழி", num("7")), "மீதி", num("2")); }, "-1"},
        {[] { return bin(num("1"), "கூட்டு", dec("2.5")); }, "3.500000"},
        {[] { return bin(dec("7.5"), "மீதி", num("2")); }, "1.500000"},
        {[] { return bin(boolean("மெய்"), "கூட்டு", num("1")); }, "0"},
        {[] { return bin(num("5"), "பெரிது", bin(num("0"), "கழி", num("1"))); }, "மெய்"},
        {[] { return bin(num("5"), "சமம்", dec("5.0")); }, "மெய்"},
        {[] { return bin(num("5000000"), "சமம்", num("5000000")); }, "மெய்"},
        {[] { return bin(num("39916800"), "சமமில்லை", num("39916808")); }, "மெய்"},
        {[] { return bin(num("6"), "பெருக்குஇருமை", num("3")); }, "2"},
    };
    for (const Case& c : cases) {
        TestProgram test;
        test.add(print(c.make()));
        RunResult result = run(test);
        EXPECT_EQ(result.out, std::string(c.expected) + "\n") << result.err;
    }
}

TEST(Dispatch, DivisionByZeroEndsTheProgram) {
    for (const char* op : {"வகு", "மீதி"}) {
        TestProgram test;
        test.add(print(bin(num("7"), op, num("0"))));
        RunResult result = run(test);
        // The zero is met at run time: the program ends with status 1, and the message is expected
        // on standard output, not on standard error.
        EXPECT_EQ(result.status, 1) << op;
        EXPECT_EQ(result.out, "🚨 ஸெவோ-301: சுழியத்தால் (0) வகுக்க முடியாது!\n") << op;
    }
}
