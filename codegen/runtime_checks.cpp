// Run-time checks of generated code. A failed check inside a try block of the
// same function hands its message to the catch variable; anywhere else the
// runtime hands it to the innermost running try block of a caller, or prints
// it after "🚨 " and ends the program with status 1 (try_catch.cpp).

#include "codegen/llvm_generator.h"

void LLVMGenerator::emitRuntimeCheck(llvm::Value* failed, const char* failName, const char* okName,
                                     const std::string& message, const char* globalName,
                                     const char* caughtName) {
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* failure = llvm::BasicBlock::Create(context, failName, function);
    auto* success = llvm::BasicBlock::Create(context, okName, function);
    builder.CreateCondBr(failed, failure, success);

    builder.SetInsertPoint(failure);
    if (!g_tryCatchStack.empty()) {
        const TryCatchEntry& handler = g_tryCatchStack.back();
        builder.CreateStore(builder.CreateGlobalString(message, caughtName, 0, module.get()), handler.errorVar);
        if (handler.handler) builder.CreateCall(rt.tryLeave, {handler.handler});
        builder.CreateBr(handler.catchBlock);
    } else if (!target->nativeRuntime) {
        llvm::Value* text = builder.CreateGlobalString("🚨 " + message, globalName, 0, module.get());
        builder.CreateCall(rt.puts, {text});
        builder.CreateCall(rt.exit, {builder.getInt32(1)});
        builder.CreateUnreachable();
    } else {
        // A try block of a caller catches it, or the runtime ends the program.
        llvm::Value* text = builder.CreateGlobalString(message, globalName, 0, module.get());
        builder.CreateCall(rt.raise, {text});
        builder.CreateUnreachable();
    }
    builder.SetInsertPoint(success);
}

namespace {

bool isDivision(llvm::Instruction::BinaryOps op) {
    return op == llvm::Instruction::SDiv || op == llvm::Instruction::SRem || op == llvm::Instruction::FDiv ||
           op == llvm::Instruction::FRem;
}

}  // namespace

// Division and remainder first pass the zero check. The smallest integer
// divided by -1 overflows and traps the processor, so that one divisor is
// answered without dividing: the quotient wraps to the dividend negated and
// the remainder is 0.
llvm::Value* LLVMGenerator::emitArithmetic(llvm::Instruction::BinaryOps op, llvm::Value* left,
                                           llvm::Value* right, const char* name) {
    if (!isDivision(op)) return builder.CreateBinOp(op, left, right, name);
    bool decimal = left->getType()->isFloatingPointTy();
    llvm::Value* zero = decimal
                            ? builder.CreateFCmpOEQ(right, llvm::ConstantFP::get(right->getType(), 0.0), "fzerochk")
                            : builder.CreateICmpEQ(right, llvm::ConstantInt::get(right->getType(), 0), "izerochk");
    emitRuntimeCheck(zero, "பூஜ்ஜிய_பிழை", "பாதுகாப்பான_வகுத்தல்", "ஸெவோ-301: சுழியத்தால் (0) வகுக்க முடியாது!",
                     "err_div0", "err_div0_msg");
    if (decimal) return builder.CreateBinOp(op, left, right, name);
    llvm::Value* minusOne = builder.CreateICmpEQ(right, llvm::ConstantInt::getSigned(right->getType(), -1));
    llvm::Value* divisor = builder.CreateSelect(minusOne, llvm::ConstantInt::get(right->getType(), 1), right);
    llvm::Value* result = builder.CreateBinOp(op, left, divisor, name);
    llvm::Value* byMinusOne = op == llvm::Instruction::SDiv ? builder.CreateNeg(left)
                                                            : llvm::ConstantInt::get(left->getType(), 0);
    return builder.CreateSelect(minusOne, byMinusOne, result);
}
