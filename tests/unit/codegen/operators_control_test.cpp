// Operators and control flow from source text: kinds that cannot meet, and
// assignments of no value, are a coded error at the right line (never bad IR
// or a vanished store), and web modules verify with the runtime calls that
// texts and waits use there.

#include <gtest/gtest.h>
#include <llvm/IR/Verifier.h>

#include "../support/report_capture.h"
#include "codegen_fixture.h"
#include "lexer/lexer.h"
#include "parser/parser.h"

namespace {

// The source's tree and the generator built from it, kept alive together.
struct Compiled {
    Program program;
    std::unique_ptr<Parser> parser;
    std::unique_ptr<LLVMGenerator> generator;

    explicit Compiled(const std::string& source, const Target& target = kNativeTarget) {
        Lexer lexer(source, "சோதனை.ஸெல்வோ");
        parser = std::make_unique<Parser>(lexer.tokenize(), source, "சோதனை.ஸெல்வோ");
        program = parser->parse();
        generator = std::make_unique<LLVMGenerator>(program, parser->functionParams, parser->structDefinitions,
                                                    parser->abstractStructDefinitions, source, "சோதனை.ஸெல்வோ", target);
    }
};

void expectReport(const char* what, const std::string& source, const char* code, int line) {
    Compiled compiled(source);
    auto report = testsupport::captureReport([&] { compiled.generator->generate(); });
    ASSERT_TRUE(report) << what;
    EXPECT_EQ(report->code, code) << what;
    EXPECT_EQ(report->line, line) << what;
}

}  // namespace

TEST(OperatorsAndControl, KindsThatCannotMeetReportAtTheirLine) {
    struct Case {
        const char* what;
        const char* source;
        int line;
    };
    const Case cases[] = {
        {"bitwise not of a text", "அ = 1\nஆ = \"உரை\"\nஅச்சிடு(எதிர்இருமை ஆ)\n", 3},
        {"negated text", "அச்சிடு(1)\nஅச்சிடு(குறை \"உரை\")\n", 2},
        {"text minus a decimal", "அச்சிடு(\"உரை\" கழி 2.5)\n", 1},
        {"two texts multiplied", "அச்சிடு(\"அ\" பெருக்கு \"ஆ\")\n", 1},
        {"text subject against a boolean case", "தேர்வு \"அ\":\n    நிலை 1:\n        அச்சிடு(1)\n    நிலை மெய்:\n        அச்சிடு(2)\n", 4},
        {"decimal subject against a text case", "தேர்வு 2.5:\n    நிலை \"அ\":\n        அச்சிடு(1)\n", 2},
        {"wait for a text", "அ = 1\nகாத்திரு \"அ\"\n", 2},
        {"range bound that is a text", "அ = 1\nஒவ்வொன்றாக i இல் வரம்பு(\"அ\"):\n    அச்சிடு(i)\n", 2},
    };
    for (const Case& c : cases) expectReport(c.what, c.source, "ஸெவோ-303", c.line);
}

// A value that lowers to nothing (a widget outside a page) is an error at the
// assignment, whatever it assigns to, never a store that silently vanishes.
TEST(OperatorsAndControl, AssignmentOfNoValueReportsAtItsLine) {
    struct Case {
        const char* what;
        const char* assignment;
        int line;
    };
    const Case cases[] = {
        {"variable", "அ = உரை(\"x\")\n", 6},
        {"list element", "ப[0] = உரை(\"x\")\n", 6},
        {"map key", "ம[\"a\"] = உரை(\"x\")\n", 6},
        {"field", "பெ.உ = உரை(\"x\")\n", 6},
        {"compound", "அ = 1\nஅ கூட்டிசேர் உரை(\"x\")\n", 7},
    };
    const std::string prelude = "கட்டமைப்பு பை:\n    உ = 0\nபெ = பை()\nப = [1]\nம = {\"a\": 1}\n";
    for (const Case& c : cases) expectReport(c.what, prelude + c.assignment + "அச்சிடு(அ)\n", "ஸெவோ-313", c.line);
}

// Web builds cannot run here; their modules must still verify, with texts
// joined and written by the same runtime rules as native ones.
TEST(OperatorsAndControl, WebModuleVerifiesWithTextAndWaitCalls) {
    Compiled compiled(
        "அ = \"அ\" கூட்டு 5 கூட்டு 2.5 கூட்டு மெய்\n"
        "அச்சிடு(அ சமம் 5, அ சிறிது \"ஆ\", 5 சமம் 6)\n"
        "தேர்வு அ:\n    நிலை \"அ\":\n        காத்திரு 0.5\n"
        "முயற்சி:\n    அச்சிடு(1 வகு 0)\nபிடி பிழை:\n    அச்சிடு(பிழை)\n",
        kWebTarget);
    compiled.generator->generate();
    llvm::Module& module = *compiled.generator->module;
    EXPECT_FALSE(llvm::verifyModule(module, &llvm::errs()));
    for (const char* name : {"zelvo_text_join", "zelvo_integer_text", "zelvo_decimal_text", "strcmp"})
        EXPECT_NE(module.getFunction(name), nullptr) << name;
}

// The statement forms of compound assignment and increment come from tree
// builders other than the parser; they change numbers in place.
TEST(OperatorsAndControl, CompoundAndIncrementStatements) {
    using namespace cg;
    TestProgram test;
    test.add(declare("x", num("2")));
    test.add(std::make_unique<CompoundAssignmentStatement>(var("x"), word("கூட்டிசேர்", TokenType::COMPOUND_ASSIGN),
                                                           num("5")));
    test.add(std::make_unique<IncrementStatement>(var("x"), word("ஒன்றுகழி", TokenType::COMPOUND_ASSIGN)));
    test.add(declare("d", dec("1.5")));
    test.add(std::make_unique<IncrementStatement>(var("d"), word("ஒன்றுசேர்", TokenType::COMPOUND_ASSIGN)));
    // Any other target: nothing happens, the value is not even lowered.
    test.add(std::make_unique<CompoundAssignmentStatement>(expr<GetExpression>(1, var("x"), word("m")),
                                                           word("கூட்டிசேர்", TokenType::COMPOUND_ASSIGN),
                                                           var("undeclared")));
    test.add(print(var("x"), str(" "), var("d")));
    RunResult result = run(test);
    EXPECT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_EQ(result.out, "6 2.500000\n");
}

TEST(OperatorsAndControl, CompoundStatementOnConstantOrUndeclaredName) {
    using namespace cg;
    struct Case {
        const char* name;
        const char* code;
        const char* detail;
    };
    const Case cases[] = {
        {"மாறிலி_அ", "ஸெவோ-315", "மாறிலியை மாற்ற முடியாது: மாறிலி_அ"},
        {"y", "ஸெவோ-304", "அறிவிக்கப்படாத மாறி: y"},
    };
    for (const Case& c : cases) {
        for (bool increment : {false, true}) {
            TestProgram test;
            test.add(declare("மாறிலி_அ", num("1")));
            auto op = word("ஒன்றுசேர்", TokenType::COMPOUND_ASSIGN);
            if (increment)
                test.add(at(2, std::make_unique<IncrementStatement>(var(c.name), op)));
            else
                test.add(at(2, std::make_unique<CompoundAssignmentStatement>(var(c.name), op, num("1"))));
            auto generator = test.generator();
            auto report = testsupport::captureReport([&] { generator->generate(); });
            ASSERT_TRUE(report) << c.name;
            EXPECT_EQ(report->code, c.code) << c.name;
            EXPECT_EQ(report->line, 2) << c.name;
            EXPECT_NE(report->text.find(c.detail), std::string::npos) << report->text;
        }
    }
}

// Forms the parser does not write today but the tree allows: the joining
// word, which gives no value between two numbers, and the type-name word,
// which leaves its operand alone.
TEST(OperatorsAndControl, JoiningWordAndTypeNameWord) {
    using namespace cg;
    TestProgram test;
    test.add(print(bin(str("அ"), "இணை", num("5")), str("|"), bin(num("1"), "இணை", num("2")), str("|"),
                   expr<UnaryExpression>(1, word("என்னவகை", TokenType::KEYWORD), num("7"))));
    RunResult result = run(test);
    EXPECT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_EQ(result.out, "அ5||7\n");
}
