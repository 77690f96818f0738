// List work in a web build: blocks come from the web allocator and the
// module verifies with every list operation in it.

#include <gtest/gtest.h>

#include <llvm/IR/InstIterator.h>
#include <llvm/IR/Verifier.h>

#include "codegen_fixture.h"

using namespace cg;

namespace {

ExpressionPtr call(ExpressionPtr callee, ExpressionList arguments) {
    return expr<CallExpression>(1, std::move(callee), std::move(arguments));
}

ExpressionPtr method(const std::string& object, const std::string& name, ExpressionList arguments) {
    auto get = expr<GetExpression>(1, var(object), word(name, TokenType::IDENTIFIER));
    return call(std::move(get), std::move(arguments));
}

bool calls(llvm::Function& function, const char* callee) {
    for (llvm::Instruction& instruction : llvm::instructions(function))
        if (auto* c = llvm::dyn_cast<llvm::CallInst>(&instruction))
            if (c->getCalledFunction() && c->getCalledFunction()->getName() == callee) return true;
    return false;
}

}  // namespace

TEST(ListBlocks, WebBuildAllocatesFromTheWebRuntimeAndVerifies) {
    TestProgram test;
    test.add(declare("l", list(num("1"), str("a"))));
    test.add(declare("m", map({})));
    test.add(statement(method("l", "சேர்", items(num("2")))));
    test.add(statement(call(var("_set_index_internal"), items(var("m"), str("k"), var("l")))));
    test.add(print(expr<IndexExpression>(1, var("l"), num("0")), call(var("நீளம்"), items(var("m"))),
                   call(var("நீளம்"), items(expr<IndexExpression>(1, var("l"), num("1"))))));
    auto generator = test.generator(kWebTarget);
    generator->generate();
    llvm::Module& module = *generator->module;
    EXPECT_FALSE(llvm::verifyModule(module, &llvm::errs()));
    // Literals take the web allocator; other blocks come from the runtime, built for the page.
    EXPECT_TRUE(calls(*module.getFunction("main"), "zelvo_malloc"));
    EXPECT_FALSE(calls(*module.getFunction("main"), "malloc"));
    EXPECT_TRUE(module.getFunction("__tamil_block_alloc")->isDeclaration());
    EXPECT_TRUE(calls(*module.getFunction("main"), "zelvo_text_length"));
}
