// The generator object: source lines, the error bridge, entry-block slots,
// the module's fixed contents and the per-compilation reset of shared tables.

#include <gtest/gtest.h>

#include <llvm/IR/Verifier.h>

#include "../support/report_capture.h"
#include "codegen_fixture.h"

using namespace cg;

// Exercises the generator object itself, apart from the lowering of particular statements. Some
// tests call its helpers directly on a fresh generator, for source lines, error reports and stack
// slots. Others run generate and inspect the module or the global tables afterwards. Those tables
// are shared by the generators in a process, which is why one test fills them with leftovers
// first. Lines are split at the newline alone, so the carriage return stays in the text, and
// numbers outside 1 to 3 give an empty string here.
TEST(GeneratorFrame, LineTextCountsFromOneAndKeepsCarriageReturns) {
    TestProgram test;
    test.source = "ஒன்று\r\nஇரண்டு\nமூன்று";
    auto generator = test.generator();
    EXPECT_EQ(generator->getLineText(1), "ஒன்று\r");
    EXPECT_EQ(generator->getLineText(3), "மூன்று");
    for (int outside : {0, -1, 4}) EXPECT_EQ(generator->getLineText(outside), "") << outside;
}

TEST(GeneratorFrame, BridgeReportsWithTheSourceLine) {
    TestProgram test;
    auto generator = test.generator();
    // The test sets no source of its own, so the expected line text comes from the fixture's
    // default program. The report has to be captured because this call does not return normally.
    auto report = testsupport::captureReport([&] { generator->பிழை("ஸெவோ-304", 2, ""); });
    ASSERT_TRUE(report);
    EXPECT_EQ(report->status, 1);
    EXPECT_EQ(report->line, 2);
    EXPECT_NE(report->text.find("இரண்டாம் வரி"), std::string::npos);
    EXPECT_NE(report->text.find("தவறான கணிதச் செயல்பாடு."), std::string::npos);
    // An empty detail must not leave an opening bracket after the message. The second report shows
    // the other case, where the detail follows in brackets.
    EXPECT_EQ(report->text.find("செயல்பாடு. ("), std::string::npos);

    auto detailed = testsupport::captureReport([&] { generator->பிழை("ஸெவோ-304", 1, "விவரம்"); });
    ASSERT_TRUE(detailed);
    EXPECT_NE(detailed->text.find("தவறான கணிதச் செயல்பாடு. (விவரம்)"), std::string::npos);
}

TEST(GeneratorFrame, UnknownCodeGoesToStandardError) {
    RunResult result = inChild([] {
        TestProgram test;
        // This runs in a child because the bridge ends the process. Had it returned, the status
        // would be 0 and not 1.
        test.generator()->பிழை("ஸெவோ-999", 1, "");
        return 0;
    });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "ஸெவோ-399: அறியப்படாத பிழை (ஸெவோ-999)\n");
}

TEST(GeneratorFrame, SlotsGoToTheTopOfTheEntryBlock) {
    TestProgram test;
    auto generator = test.generator();
    llvm::Module& module = *generator->module;
    auto* type = llvm::FunctionType::get(generator->builder.getVoidTy(), false);
    auto* function = llvm::Function::Create(type, llvm::Function::ExternalLinkage, "f", module);
    auto* entry = llvm::BasicBlock::Create(generator->context, "entry", function);
    auto* later = llvm::BasicBlock::Create(generator->context, "later", function);
    generator->builder.SetInsertPoint(entry);
    generator->builder.CreateBr(later);
    // The builder stands in the second block while the slots are requested, so the test can tell
    // the entry block from the current one. A slot made in a block that repeats would take more
    // stack on every pass.
    generator->builder.SetInsertPoint(later);
    llvm::AllocaInst* first = generator->createEntryBlockAlloca(function, "a", generator->builder.getInt64Ty());
    llvm::AllocaInst* second = generator->createEntryBlockAlloca(function, "b", generator->builder.getPtrTy());
    // Each slot is followed by the store of its zero.
    EXPECT_EQ(&entry->front(), second);
    EXPECT_TRUE(llvm::isa<llvm::StoreInst>(second->getNextNode()));
    // A newer slot goes in front of older ones, so the entry block reads: b, its store, a, its
    // store, then the branch. Both slots therefore come before the terminator.
    EXPECT_EQ(second->getNextNode()->getNextNode(), first);
    // The builder must be back where it was, or the caller's next instructions would land in the
    // entry block.
    EXPECT_EQ(generator->builder.GetInsertBlock(), later);
}

TEST(GeneratorFrame, EmptyProgramHasTheWholeRuntimeInterface) {
    TestProgram test;
    auto generator = test.generator();
    generator->generate();
    llvm::Module& module = *generator->module;
    // verifyModule returns true when the module is broken, so false is the good result here.
    EXPECT_FALSE(llvm::verifyModule(module, &llvm::errs()));
    for (const char* name : {"printf", "snprintf", "malloc", "exit", "strcmp", "time", "srand", "Sleep", "strftime"}) {
        llvm::Function* function = module.getFunction(name);
        ASSERT_NE(function, nullptr) << name;
        EXPECT_TRUE(function->isDeclaration()) << name;
    }
    EXPECT_TRUE(module.getFunction("printf")->isVarArg());
    EXPECT_FALSE(module.getFunction("puts")->isVarArg());
    // Helpers built with the runtime are declared; the quick paths are the module's own.
    for (const char* name : {"zelvo_value_print", "__tamil_block_alloc", "__tamil_block_reserve", "__tamil_str_split"})
        EXPECT_TRUE(module.getFunction(name)->isDeclaration()) << name;
    for (const char* name : {"__tamil_list_push", "__tamil_map_find"}) {
        llvm::Function* helper = module.getFunction(name);
        ASSERT_NE(helper, nullptr) << name;
        EXPECT_FALSE(helper->isDeclaration()) << name;
        EXPECT_TRUE(helper->hasInternalLinkage()) << name;
    }
    // The web runtime is declared in every build; nothing here calls it.
    ASSERT_NE(module.getFunction("zelvo_malloc"), nullptr);
    EXPECT_TRUE(module.getFunction("zelvo_malloc")->use_empty());
    // The second argument lets the lookup find globals with internal linkage too. Without it such
    // a variable would come back as null.
    EXPECT_NE(module.getGlobalVariable("__tamil_global_args", true), nullptr);
    EXPECT_EQ(module.getFunction("main")->arg_size(), 2u);
}

TEST(GeneratorFrame, SecondGeneratorStartsWithEmptySharedTables) {
    g_varStructTypes["பழையது"] = "பொருள்";
    // This pair of null pointers and the old name above imitate state left by an earlier
    // compilation. If generate did not clear them, a new program would see types and handlers that
    // are not its own.
    g_tryCatchStack.push_back({nullptr, nullptr});
    TestProgram test;
    test.generator()->generate();
    EXPECT_TRUE(g_varStructTypes.empty());
    EXPECT_TRUE(g_tryCatchStack.empty());
    // The colour table is different: it must still hold its 16 entries after generate.
    EXPECT_EQ(zelvo_colors.size(), 16u);
}
