// Module-level facts: block sizes chosen by literals, and the verifier's stop.

#include <gtest/gtest.h>

#include <llvm/IR/InstIterator.h>

#include "codegen_fixture.h"

using namespace cg;

namespace {

// The byte counts passed to the block allocator in main, in order.
std::vector<uint64_t> allocationsInMain(llvm::Module& module) {
    std::vector<uint64_t> sizes;
    for (llvm::Instruction& instruction : llvm::instructions(*module.getFunction("main")))
        if (auto* call = llvm::dyn_cast<llvm::CallInst>(&instruction))
            if (call->getCalledFunction() && call->getCalledFunction()->getName() == "malloc")
                if (auto* size = llvm::dyn_cast<llvm::ConstantInt>(call->getArgOperand(0)))
                    sizes.push_back(size->getZExtValue());
    return sizes;
}

ExpressionPtr listOf(std::size_t count) {
    auto node = std::make_unique<ListLiteral>();
    for (std::size_t i = 0; i < count; ++i) node->elements.push_back(num("1"));
    return node;
}

ExpressionPtr mapOf(std::size_t count) {
    std::vector<std::pair<std::string, ExpressionPtr>> entries;
    for (std::size_t i = 0; i < count; ++i) entries.emplace_back("k", num("1"));
    return map(std::move(entries));
}

}  // namespace

// A list's header is five words, a map's six (its key index too); a literal has room for what
// it holds (one word an element of a list of integers, three a pair) and no more.
TEST(Module, LiteralBlocksGetRoomForWhatTheyHold) {
    TestProgram test;
    test.add(print(listOf(0), listOf(2), listOf(1025), mapOf(0), mapOf(513)));
    auto generator = test.generator();
    generator->generate();
    EXPECT_EQ(allocationsInMain(*generator->module), (std::vector<uint64_t>{40, 56, 8240, 48, 12360}));
}

TEST(Module, BrokenModuleStopsWithTheVerifierMessageAndTheIR) {
    RunResult result = inChild([] {
        TestProgram test;
        auto generator = test.generator();
        // A function whose only block has no terminator.
        auto* type = llvm::FunctionType::get(generator->builder.getVoidTy(), false);
        auto* broken = llvm::Function::Create(type, llvm::Function::ExternalLinkage, "broken", *generator->module);
        llvm::BasicBlock::Create(generator->context, "open", broken);
        generator->generate();
        return 0;
    });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.rfind("🚨 நிரல் கட்டமைப்பு சரிபார்ப்பில் பிழை (Module Verification Error):\n", 0), 0u);
    EXPECT_NE(result.out.find("define void @broken()"), std::string::npos);
}
