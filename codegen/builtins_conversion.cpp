// To integer, to text, to decimal, and find. Numbers are read from texts with
// Tamil digits understood; a 64-bit word that reads as a text (a list
// element, say) is read as that text's number rather than as its address.

#include "codegen/builtin_registry.h"
#include "codegen/value_model.h"

const BuiltinTable CONVERSION_BUILTINS = {
    {"எண்", &LLVMGenerator::lowerToInteger},
    {"சரம்", &LLVMGenerator::lowerToText},
    {"தசமம்", &LLVMGenerator::lowerToDecimal},
    {"தேடு", &LLVMGenerator::lowerFind},
};

namespace {

constexpr int64_t kNumberTextBytes = 64;

}  // namespace

llvm::Value* LLVMGenerator::readTextNumber(llvm::Value* text, bool decimal) {
    return builder.CreateCall(module->getFunction(decimal ? "__tamil_atof" : "__tamil_atoll"), {text});
}

// The short word-kind test: a word inside the address window whose first
// byte is readable and printable is a text. A web build uses the web window,
// where its texts live; the native one would miss nearly all of them.
llvm::Value* LLVMGenerator::wordNumber(llvm::Value* word, bool decimal) {
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* check = llvm::BasicBlock::Create(context, "num_chk_ptr", function);
    auto* read = llvm::BasicBlock::Create(context, "num_do_atoll", function);
    auto* pass = llvm::BasicBlock::Create(context, "num_pass_int", function);
    auto* merge = llvm::BasicBlock::Create(context, "num_merge", function);
    uint64_t low = webTarget ? valuemodel::kWebWindowLow : valuemodel::kNativeWindowLow;
    uint64_t high = webTarget ? valuemodel::kWebWindowHigh : valuemodel::kNativeWindowHigh;
    llvm::Value* above = builder.CreateICmpUGT(word, builder.getInt64(low));
    llvm::Value* below = builder.CreateICmpULT(word, builder.getInt64(high));
    builder.CreateCondBr(builder.CreateAnd(above, below), check, pass);

    builder.SetInsertPoint(check);
    llvm::Value* isText = readsAsText(word);
    builder.CreateCondBr(isText, read, pass);

    builder.SetInsertPoint(read);
    llvm::Value* fromText = readTextNumber(builder.CreateIntToPtr(word, builder.getPtrTy()), decimal);
    builder.CreateBr(merge);

    builder.SetInsertPoint(pass);
    llvm::Value* asNumber = decimal ? builder.CreateSIToFP(word, builder.getDoubleTy()) : word;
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
    if (type->isIntegerTy(64)) return wordNumber(value, false);
    if (type->isIntegerTy()) return builder.CreateSExt(value, builder.getInt64Ty());
    return builder.getInt64(0);
}

// A 64-bit integer is written as a number even when it holds a text's address.
llvm::Value* LLVMGenerator::lowerToText(const CallExpression& call, const std::string&) {
    llvm::Value* value = call.arguments.empty() ? nullptr : visitExpression(call.arguments[0].get());
    if (!value) return builder.CreateGlobalString("", "str_empty", 0, module.get());
    llvm::Type* type = value->getType();
    if (type->isPointerTy()) return value;
    if (type->isIntegerTy(1)) {
        llvm::Value* yes = builder.CreateGlobalString("மெய்", "str_true", 0, module.get());
        llvm::Value* no = builder.CreateGlobalString("பொய்", "str_false", 0, module.get());
        return builder.CreateSelect(value, yes, no);
    }
    bool decimal = type->isFloatingPointTy();
    if (!decimal && !type->isIntegerTy()) return builder.CreateGlobalString("", "str_empty", 0, module.get());
    llvm::Value* number = decimal ? builder.CreateFPCast(value, builder.getDoubleTy())
                                  : builder.CreateSExtOrTrunc(value, builder.getInt64Ty());
    if (webTarget) {
        const char* name = decimal ? "zelvo_ui_flt_to_str" : "zelvo_ui_any_to_str";
        llvm::FunctionCallee toText = module->getOrInsertFunction(name, builder.getPtrTy(), number->getType());
        return builder.CreateCall(toText, {number});
    }
    llvm::Value* buffer =
        builder.CreateCall(module->getFunction("malloc"), {builder.getInt64(kNumberTextBytes)}, "str_conv_buf");
    llvm::Value* format = decimal ? builder.CreateGlobalString("%f", "fmt_flt", 0, module.get())
                                  : builder.CreateGlobalString("%lld", "fmt_i64", 0, module.get());
    builder.CreateCall(module->getFunction("snprintf"), {buffer, builder.getInt64(kNumberTextBytes), format, number});
    return buffer;
}

llvm::Value* LLVMGenerator::lowerToDecimal(const CallExpression& call, const std::string&) {
    llvm::Value* value = call.arguments.empty() ? nullptr : visitExpression(call.arguments[0].get());
    llvm::Value* zero = llvm::ConstantFP::get(builder.getDoubleTy(), 0.0);
    if (!value) return zero;
    llvm::Type* type = value->getType();
    if (type->isFloatingPointTy()) return value;
    if (type->isIntegerTy(64)) return wordNumber(value, true);
    if (type->isIntegerTy()) return builder.CreateSIToFP(value, builder.getDoubleTy());
    if (type->isPointerTy()) return readTextNumber(value, true);
    return zero;
}

// The byte offset of the first occurrence of the part, or -1.
llvm::Value* LLVMGenerator::lowerFind(const CallExpression& call, const std::string&) {
    llvm::Value* notFound = builder.getInt64(-1);
    if (call.arguments.size() < 2) return notFound;
    llvm::Value* text = visitExpression(call.arguments[0].get());
    llvm::Value* part = visitExpression(call.arguments[1].get());
    if (!text || !part) return notFound;
    text = textOfValue(text);
    part = textOfValue(part);
    llvm::Value* found = builder.CreateCall(module->getFunction("strstr"), {text, part});
    llvm::Value* offset = builder.CreatePtrDiff(builder.getInt8Ty(), found, text);
    return builder.CreateSelect(builder.CreateIsNull(found), notFound, offset);
}
