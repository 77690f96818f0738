// How the library builtins take their arguments: as texts (paths, prompts,
// commands, names) or as numbers. Builtins convert their own arguments; a
// value that cannot become what the builtin needs stops with a coded error
// instead of reaching LLVM with the wrong type.

#include <llvm/IR/Intrinsics.h>

#include "codegen/llvm_generator.h"
#include "codegen/value_model.h"

namespace {

constexpr int64_t kNumberTextBytes = 64;

}  // namespace

void LLVMGenerator::requireArguments(const CallExpression& call, const std::string& name, std::size_t count) {
    if (call.arguments.size() < count) reportArgumentCount("ஸெவோ-331", name, count, call.arguments.size(), call.line);
}

// Decimals are written with "%f" and other numbers with "%lld", as text
// concatenation writes them; a list, map or other value as it prints. A text
// slot not yet given a value is the empty text.
llvm::Value* LLVMGenerator::textOfValue(llvm::Value* value, const Expression* source) {
    llvm::Value* empty = builder.CreateGlobalString("", "empty_text", 0, module.get());
    if (!value) return empty;
    if (isValue(value)) return valueText(value);
    llvm::Type* type = value->getType();
    if (type->isPointerTy()) {
        int64_t kind = pointerKindOf(value, source);
        if (kind == valuemodel::kText) return builder.CreateSelect(builder.CreateIsNull(value), empty, value);
        return valueText(toValue(value, source));
    }
    if (type->isIntegerTy(1)) {
        llvm::Value* yes = builder.CreateGlobalString("மெய்", "str_true", 0, module.get());
        llvm::Value* no = builder.CreateGlobalString("பொய்", "str_false", 0, module.get());
        return builder.CreateSelect(value, yes, no);
    }
    if (type->isFloatingPointTy()) return builder.CreateCall(rt.decimalText, {builder.CreateFPExt(value, builder.getDoubleTy())});
    if (type->isIntegerTy(8)) {
        llvm::Value* buffer = builder.CreateCall(rt.malloc, {builder.getInt64(kNumberTextBytes)});
        builder.CreateCall(rt.snprintf,
                           {buffer, builder.getInt64(kNumberTextBytes),
                            builder.CreateGlobalString("%c", "fmt_arg", 0, module.get()),
                            builder.CreateZExt(value, builder.getInt32Ty())});
        return buffer;
    }
    return builder.CreateCall(rt.integerText, {builder.CreateSExtOrTrunc(value, builder.getInt64Ty())});
}

llvm::Value* LLVMGenerator::textArgument(const CallExpression& call, std::size_t index) {
    const Expression* argument = call.arguments[index].get();
    return textOfValue(visitExpression(argument), argument);
}

// A number of any kind, unchanged; anything else is a coded error.
llvm::Value* LLVMGenerator::numericArgument(const CallExpression& call, std::size_t index) {
    const Expression* argument = call.arguments[index].get();
    llvm::Value* value = visitExpression(argument);
    if (value && isValue(value)) return valueNumber(value, true);
    if (!value || !(value->getType()->isIntegerTy() || value->getType()->isFloatingPointTy()))
        பிழை("ஸெவோ-303", argument->line ? argument->line : call.line, "எண் எதிர்பார்க்கப்பட்டது");
    return value;
}

llvm::Value* LLVMGenerator::decimalOf(llvm::Value* number) {
    llvm::Type* type = number->getType();
    if (type->isDoubleTy()) return number;
    if (type->isFloatingPointTy()) return builder.CreateFPExt(number, builder.getDoubleTy());
    return builder.CreateSIToFP(number, builder.getDoubleTy());
}

llvm::Value* LLVMGenerator::decimalArgument(const CallExpression& call, std::size_t index) {
    return decimalOf(numericArgument(call, index));
}

// Decimals are cut toward zero, saturating rather than poisoning the value
// when they lie beyond the 64-bit range; a value that carries its kind keeps
// an integer whole.
llvm::Value* LLVMGenerator::integerArgument(const CallExpression& call, std::size_t index) {
    const Expression* argument = call.arguments[index].get();
    return integerOf(visitExpression(argument), argument->line ? argument->line : call.line);
}

llvm::Value* LLVMGenerator::integerOf(llvm::Value* value, int line) {
    if (value && isValue(value)) return valueNumber(value, false);
    if (!value || !(value->getType()->isIntegerTy() || value->getType()->isFloatingPointTy()))
        பிழை("ஸெவோ-303", line, "எண் எதிர்பார்க்கப்பட்டது");
    if (value->getType()->isFloatingPointTy())
        return builder.CreateIntrinsic(llvm::Intrinsic::fptosi_sat, {builder.getInt64Ty(), value->getType()},
                                       {value});
    return builder.CreateSExtOrTrunc(value, builder.getInt64Ty());
}
