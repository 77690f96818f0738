// Which modules count as running straight through (compiled unoptimised in
// memory): none with a loop, with recursion direct or indirect, or with a
// call through an address; calls of declared functions are fine. And which
// pieces cut from long blocks skip optimisation: only those of top-level
// code that runs once.

#include "codegen/straight_code.h"

#include <gtest/gtest.h>
#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/LLVMContext.h>

namespace {

// Two parameterised suites build small LLVM modules in memory and inspect them without running
// them. The first asks runsStraightThrough about a module whose call graph or control flow has a
// given shape. The second lets cutLongBlocks split a block of 3000 calls, then reads the
// attributes of the functions it produced. The name in each parameter both labels the case and
// selects the branch in build, so a name that matches no branch silently builds the plain case:
// calls only, or top-level code.
struct Shape {
    const char* name;
    bool straight;
};

class StraightCodeTest : public ::testing::TestWithParam<Shape> {
protected:
    // The result is a mere declaration until a block is added to it; puts_like never gets one and
    // so stands for an outside function.
    llvm::Function* function(llvm::Module& module, const char* name) {
        auto* type = llvm::FunctionType::get(llvm::Type::getVoidTy(context), false);
        return llvm::Function::Create(type, llvm::Function::ExternalLinkage, name, module);
    }
    llvm::BasicBlock* block(llvm::Function* f) { return llvm::BasicBlock::Create(context, "b", f); }

    // main calls a declared function and `helper`; what helper does is the shape.
    std::unique_ptr<llvm::Module> build(const std::string& shape) {
        auto module = std::make_unique<llvm::Module>("m", context);
        llvm::Function* declared = function(*module, "puts_like");
        llvm::Function* main = function(*module, "main");
        llvm::Function* helper = function(*module, "helper");
        llvm::Function* other = function(*module, "other");
        llvm::IRBuilder<> b(block(main));
        b.CreateCall(declared);
        b.CreateCall(helper);
        b.CreateRetVoid();
        b.SetInsertPoint(block(other));
        // This closes the cycle helper, other, helper for mutual recursion. In the other shapes
        // the function ends at the declared one, so "calls only" is the chain main, helper, other,
        // puts_like with no way back.
        b.CreateCall(shape == "mutual recursion" ? helper : declared);
        b.CreateRetVoid();
        llvm::BasicBlock* entry = block(helper);
        b.SetInsertPoint(entry);
        if (shape == "loop") {
            llvm::BasicBlock* again = block(helper);
            b.CreateBr(again);
            b.SetInsertPoint(again);
            llvm::BasicBlock* out = block(helper);
            // The block branches to itself, which makes a loop in the graph even though the
            // condition is a constant. The edge to the last block gives the function its way to a
            // return.
            b.CreateCondBr(b.getTrue(), again, out);
            b.SetInsertPoint(out);
        } else if (shape == "recursion") {
            b.CreateCall(helper);
        } else if (shape == "mutual recursion") {
            b.CreateCall(other);
        } else if (shape == "call through an address") {
            // A null constant as callee names no function, so the target cannot be read from the
            // call. The function type is passed along because an opaque pointer carries none.
            b.CreateCall(helper->getFunctionType(), llvm::ConstantPointerNull::get(b.getPtrTy()));
        } else {
            b.CreateCall(other);
        }
        // Ends whichever block the builder was left in: the exit block for the loop, the entry
        // block for the other shapes.
        b.CreateRetVoid();
        return module;
    }

    llvm::LLVMContext context;
};

TEST_P(StraightCodeTest, Shape) {
    auto module = build(GetParam().name);
    EXPECT_EQ(runsStraightThrough(*module), GetParam().straight) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, StraightCodeTest,
                         ::testing::Values(Shape{"calls only", true}, Shape{"loop", false},
                                           Shape{"recursion", false}, Shape{"mutual recursion", false},
                                           Shape{"call through an address", false}));

// The flag cheap says whether the pieces cut from the block must carry OptimizeNone.
struct Place {
    const char* name;
    bool cheap;
};

class LongBlockTest : public ::testing::TestWithParam<Place> {
protected:
    // One block of 3 000 calls, in main's straight code, in a loop of main,
    // or in a function main calls.
    std::unique_ptr<llvm::Module> build(const std::string& place) {
        auto module = std::make_unique<llvm::Module>("m", context);
        auto* voidType = llvm::FunctionType::get(llvm::Type::getVoidTy(context), false);
        auto* sinkType = llvm::FunctionType::get(llvm::Type::getVoidTy(context), {llvm::Type::getInt64Ty(context)}, false);
        llvm::Function* sink = llvm::Function::Create(sinkType, llvm::Function::ExternalLinkage, "sink", *module);
        llvm::Function* main = llvm::Function::Create(voidType, llvm::Function::ExternalLinkage, "main", *module);
        // The function that receives the long block: main, unless the place is "function".
        llvm::Function* holder = main;
        llvm::IRBuilder<> b(llvm::BasicBlock::Create(context, "entry", main));
        if (place == "function") {
            holder = llvm::Function::Create(voidType, llvm::Function::ExternalLinkage, "helper", *module);
            // main calls the helper just once, yet its pieces are expected to stay optimisable:
            // being outside main's own code is what counts.
            b.CreateCall(holder);
            b.CreateRetVoid();
            b.SetInsertPoint(llvm::BasicBlock::Create(context, "entry", holder));
        }
        llvm::BasicBlock* body = b.GetInsertBlock();
        if (place == "loop") {
            body = llvm::BasicBlock::Create(context, "body", holder);
            b.CreateBr(body);
            b.SetInsertPoint(body);
        }
        for (int i = 0; i < 3000; ++i) b.CreateCall(sink, {b.getInt64(i)});
        if (place == "loop") {
            llvm::BasicBlock* out = llvm::BasicBlock::Create(context, "out", holder);
            // An external global without an initialiser has a value unknown at compile time, so
            // the loop cannot be folded away as it could with a constant condition.
            auto* again = new llvm::GlobalVariable(*module, b.getInt1Ty(), false, llvm::GlobalValue::ExternalLinkage,
                                                   nullptr, "again");
            b.CreateCondBr(b.CreateLoad(b.getInt1Ty(), again), body, out);
            b.SetInsertPoint(out);
        }
        b.CreateRetVoid();
        return module;
    }

    llvm::LLVMContext context;
};

TEST_P(LongBlockTest, PiecesOfCodeThatRunsOnceSkipOptimisation) {
    auto module = build(GetParam().name);
    // Works on the module in place; the pieces appear as new functions in it.
    cutLongBlocks(*module);
    int pieces = 0;
    for (llvm::Function& function : *module) {
        // Pieces are told by the dot in their names, which main, helper and sink lack. A function
        // added to this module under a dotted name would be counted as a piece.
        if (function.isDeclaration() || !function.getName().contains(".")) continue;
        ++pieces;
        EXPECT_EQ(function.hasFnAttribute(llvm::Attribute::OptimizeNone), GetParam().cheap) << GetParam().name;
        // Required in every place, since an inlined piece would rejoin the long block it was cut
        // from; LLVM also demands NoInline wherever OptimizeNone is set.
        EXPECT_TRUE(function.hasFnAttribute(llvm::Attribute::NoInline));
    }
    // Without this count the test would pass with nothing cut, as the checks in the loop would
    // never be reached.
    EXPECT_GE(pieces, 5) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Places, LongBlockTest,
                         ::testing::Values(Place{"top level", true}, Place{"loop", false},
                                           Place{"function", false}));

}  // namespace
