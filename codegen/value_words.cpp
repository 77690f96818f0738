// Conversions of the value model: any value to a 64-bit value word, and any
// value to the type of the slot it is stored into. A store never writes a
// value of another size into a slot; it converts between the categories
// (integer, decimal, address) or stops with a coded error.

#include "codegen/llvm_generator.h"

namespace {

constexpr int kDecimalTextBytes = 32;

}  // namespace

// Decimals have no word form of their own: they travel as the address of
// their "%f" text, which every reader of words already understands.
llvm::Value* LLVMGenerator::toWord(llvm::Value* value) {
    llvm::Type* type = value->getType();
    if (type->isIntegerTy(1)) {
        llvm::Value* yes = builder.CreateGlobalString("மெய்", "str_true", 0, module.get());
        llvm::Value* no = builder.CreateGlobalString("பொய்", "str_false", 0, module.get());
        return builder.CreatePtrToInt(builder.CreateSelect(value, yes, no), builder.getInt64Ty());
    }
    if (type->isPointerTy()) return builder.CreatePtrToInt(value, builder.getInt64Ty());
    if (type->isIntegerTy()) return builder.CreateSExtOrTrunc(value, builder.getInt64Ty());
    if (type->isFloatingPointTy()) {
        llvm::Value* decimal = builder.CreateFPExt(value, builder.getDoubleTy());
        llvm::Value* text;
        if (webTarget) {
            llvm::FunctionCallee toText =
                module->getOrInsertFunction("zelvo_ui_flt_to_str", builder.getPtrTy(), builder.getDoubleTy());
            text = builder.CreateCall(toText, {decimal});
        } else {
            text = builder.CreateCall(module->getFunction("malloc"), {builder.getInt64(kDecimalTextBytes)});
            llvm::Value* format = builder.CreateGlobalString("%f", "fmt_dec_word", 0, module.get());
            builder.CreateCall(module->getFunction("snprintf"),
                               {text, builder.getInt64(kDecimalTextBytes), format, decimal});
        }
        return builder.CreatePtrToInt(text, builder.getInt64Ty());
    }
    return nullptr;
}

namespace {

// Truth of a value for a 1-bit slot: any value other than its type's zero.
llvm::Value* truthOf(llvm::IRBuilder<>& b, llvm::Value* value) {
    llvm::Type* type = value->getType();
    if (type->isFloatingPointTy()) return b.CreateFCmpONE(value, llvm::ConstantFP::get(type, 0.0));
    if (type->isPointerTy()) return b.CreateIsNotNull(value);
    return b.CreateICmpNE(value, llvm::ConstantInt::get(type, 0));
}

llvm::Value* toInteger(llvm::IRBuilder<>& b, llvm::Value* value, llvm::Type* target) {
    llvm::Type* type = value->getType();
    if (target->isIntegerTy(1)) return truthOf(b, value);
    if (type->isIntegerTy()) return b.CreateSExtOrTrunc(value, target);
    if (type->isFloatingPointTy()) return b.CreateFPToSI(value, target);
    return b.CreatePtrToInt(value, target);
}

}  // namespace

llvm::Value* LLVMGenerator::convertForStore(llvm::Value* value, llvm::Type* slotType, int line) {
    llvm::Type* type = value->getType();
    if (type == slotType) return value;
    bool fromScalar = type->isIntegerTy() || type->isFloatingPointTy() || type->isPointerTy();
    if (!fromScalar) பிழை("ஸெவோ-303", line, "");
    if (slotType->isIntegerTy()) return toInteger(builder, value, slotType);
    if (slotType->isFloatingPointTy()) {
        if (type->isFloatingPointTy()) return builder.CreateFPCast(value, slotType);
        if (type->isIntegerTy(1)) return builder.CreateUIToFP(value, slotType);
        return builder.CreateSIToFP(toInteger(builder, value, builder.getInt64Ty()), slotType);
    }
    if (slotType->isPointerTy())
        return builder.CreateIntToPtr(toInteger(builder, value, builder.getInt64Ty()), slotType);
    பிழை("ஸெவோ-303", line, "");
}
