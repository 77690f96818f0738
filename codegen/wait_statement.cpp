// The wait statement: the program pauses for a number of seconds through the
// runtime's Sleep, which takes milliseconds as 64 bits. The count saturates
// instead of wrapping, and a negative wait is no wait at all.

#include <llvm/IR/Intrinsics.h>

#include "codegen/llvm_generator.h"
#include "codegen/node_lines.h"

void LLVMGenerator::visitWaitStatement(const WaitStatement* statement) {
    llvm::Value* duration = visitExpression(statement->duration.get());
    if (!duration) return;
    llvm::Type* i64 = builder.getInt64Ty();
    llvm::Type* type = duration->getType();
    llvm::Value* milliseconds;
    if (type->isFloatingPointTy()) {
        llvm::Value* scaled = builder.CreateFMul(builder.CreateFPCast(duration, builder.getDoubleTy()),
                                                 llvm::ConstantFP::get(builder.getDoubleTy(), 1000.0));
        // Drops the fraction toward zero; NaN gives 0.
        milliseconds = builder.CreateIntrinsic(llvm::Intrinsic::fptosi_sat, {i64, builder.getDoubleTy()}, {scaled});
    } else if (type->isIntegerTy()) {
        milliseconds = builder.CreateIntrinsic(llvm::Intrinsic::smul_fix_sat, {i64},
                                               {builder.CreateSExtOrTrunc(duration, i64), builder.getInt64(1000),
                                                builder.getInt32(0)});
    } else {
        பிழை("ஸெவோ-303", reportLineOf(statement), "");
    }
    milliseconds = builder.CreateBinaryIntrinsic(llvm::Intrinsic::smax, milliseconds, builder.getInt64(0));
    builder.CreateCall(rt.sleep, {milliseconds});
}
