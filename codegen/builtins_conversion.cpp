// To integer, to text, to decimal, and find. Numbers are read from texts with
// Tamil digits understood; a value that carries the text kind (a list
// element, say) is read as that text's number.

#include "codegen/builtin_registry.h"
#include "codegen/value_model.h"

const BuiltinTable CONVERSION_BUILTINS = {
    {"எண்", &LLVMGenerator::lowerToInteger},
    {"சரம்", &LLVMGenerator::lowerToText},
    {"தசமம்", &LLVMGenerator::lowerToDecimal},
    {"தேடு", &LLVMGenerator::lowerFind},
};

llvm::Value* LLVMGenerator::readTextNumber(llvm::Value* text, bool decimal) {
    return builder.CreateCall(decimal ? rt.textToDecimal : rt.textToInteger, {text});
}

// A text is read for its number; any other value is its number already.
llvm::Value* LLVMGenerator::valueNumber(llvm::Value* value, bool decimal) {
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* read = llvm::BasicBlock::Create(context, "num_read_text", function);
    auto* pass = llvm::BasicBlock::Create(context, "num_pass", function);
    auto* merge = llvm::BasicBlock::Create(context, "num_merge", function);
    llvm::Value* isText = builder.CreateICmpEQ(kindOf(value), builder.getInt64(valuemodel::kText));
    builder.CreateCondBr(isText, read, pass);

    builder.SetInsertPoint(read);
    llvm::Value* fromText = readTextNumber(valueText(value), decimal);
    builder.CreateBr(merge);

    builder.SetInsertPoint(pass);
    llvm::Value* asNumber = decimal ? valueDecimal(value) : valueInteger(value);
    builder.CreateBr(merge);

    builder.SetInsertPoint(merge);
    llvm::PHINode* result = builder.CreatePHI(fromText->getType(), 2, "num_res");
    result->addIncoming(fromText, read);
    result->addIncoming(asNumber, pass);
    return result;
}

// Decimals are cut toward zero, saturating beyond the 64-bit range. A call
// without an argument, or one whose argument gives no value, is 0.
llvm::Value* LLVMGenerator::lowerToInteger(const CallExpression& call, const std::string&) {
    llvm::Value* value = call.arguments.empty() ? nullptr : visitExpression(call.arguments[0].get());
    if (!value) return builder.getInt64(0);
    llvm::Type* type = value->getType();
    if (type->isPointerTy()) return readTextNumber(value, false);
    if (type->isFloatingPointTy())
        return builder.CreateIntrinsic(llvm::Intrinsic::fptosi_sat, {builder.getInt64Ty(), type}, {value});
    if (isValue(value)) return valueNumber(value, false);
    if (type->isIntegerTy()) return builder.CreateSExtOrTrunc(value, builder.getInt64Ty());
    return builder.getInt64(0);
}

llvm::Value* LLVMGenerator::lowerToText(const CallExpression& call, const std::string&) {
    const Expression* argument = call.arguments.empty() ? nullptr : call.arguments[0].get();
    return textOfValue(argument ? visitExpression(argument) : nullptr, argument);
}

llvm::Value* LLVMGenerator::lowerToDecimal(const CallExpression& call, const std::string&) {
    llvm::Value* value = call.arguments.empty() ? nullptr : visitExpression(call.arguments[0].get());
    llvm::Value* zero = llvm::ConstantFP::get(builder.getDoubleTy(), 0.0);
    if (!value) return zero;
    llvm::Type* type = value->getType();
    if (type->isFloatingPointTy()) return value;
    if (isValue(value)) return valueNumber(value, true);
    if (type->isIntegerTy(1)) return builder.CreateUIToFP(value, builder.getDoubleTy());
    if (type->isIntegerTy()) return builder.CreateSIToFP(value, builder.getDoubleTy());
    if (type->isPointerTy()) return readTextNumber(value, true);
    return zero;
}

// The character position of the first occurrence of the part, or -1.
llvm::Value* LLVMGenerator::lowerFind(const CallExpression& call, const std::string&) {
    llvm::Value* notFound = builder.getInt64(-1);
    if (call.arguments.size() < 2) return notFound;
    llvm::Value* text = visitExpression(call.arguments[0].get());
    llvm::Value* part = visitExpression(call.arguments[1].get());
    if (!text || !part) return notFound;
    text = textOfValue(text, call.arguments[0].get());
    part = textOfValue(part, call.arguments[1].get());
    return builder.CreateCall(rt.textFind, {text, part}, "found");
}
