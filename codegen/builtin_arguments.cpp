// How the library builtins take their arguments: as texts (paths, prompts,
// commands, names) or as numbers. Builtins convert their own arguments; a
// value that cannot become what the builtin needs stops with a coded error
// instead of reaching LLVM with the wrong type.

#include "codegen/llvm_generator.h"

namespace {

constexpr int64_t kNumberTextBytes = 64;

}  // namespace

void LLVMGenerator::requireArguments(const CallExpression& call, const std::string& name, std::size_t count) {
    if (call.arguments.size() < count) reportArgumentCount("ஸெவோ-331", name, count, call.arguments.size(), call.line);
}

// Decimals are written with "%f" and other numbers with "%lld", as text
// concatenation writes them; a word whose bytes read as a text is that text.
llvm::Value* LLVMGenerator::textOfValue(llvm::Value* value) {
    if (!value) return builder.CreateGlobalString("", "empty_text", 0, module.get());
    llvm::Type* type = value->getType();
    if (type->isPointerTy()) return value;
    if (type->isIntegerTy(1)) {
        llvm::Value* yes = builder.CreateGlobalString("மெய்", "str_true", 0, module.get());
        llvm::Value* no = builder.CreateGlobalString("பொய்", "str_false", 0, module.get());
        return builder.CreateSelect(value, yes, no);
    }
    auto formatted = [&](const char* format, llvm::Value* number) {
        llvm::Value* buffer = builder.CreateCall(module->getFunction("malloc"), {builder.getInt64(kNumberTextBytes)});
        builder.CreateCall(module->getFunction("snprintf"),
                           {buffer, builder.getInt64(kNumberTextBytes),
                            builder.CreateGlobalString(format, "fmt_arg", 0, module.get()), number});
        return buffer;
    };
    if (type->isFloatingPointTy()) return formatted("%f", builder.CreateFPExt(value, builder.getDoubleTy()));
    if (type->isIntegerTy(8)) return formatted("%c", builder.CreateZExt(value, builder.getInt32Ty()));
    if (!type->isIntegerTy(64)) return formatted("%lld", builder.CreateSExtOrTrunc(value, builder.getInt64Ty()));

    llvm::Value* isText = readsAsText(value);
    llvm::Value* asText = builder.CreateIntToPtr(value, builder.getPtrTy());
    llvm::BasicBlock* fromTest = builder.GetInsertBlock();
    llvm::Function* function = fromTest->getParent();
    auto* number = llvm::BasicBlock::Create(context, "arg_number", function);
    auto* merge = llvm::BasicBlock::Create(context, "arg_text", function);
    builder.CreateCondBr(isText, merge, number);
    builder.SetInsertPoint(number);
    llvm::Value* written = formatted("%lld", value);
    builder.CreateBr(merge);
    builder.SetInsertPoint(merge);
    llvm::PHINode* text = builder.CreatePHI(builder.getPtrTy(), 2, "arg_text_value");
    text->addIncoming(asText, fromTest);
    text->addIncoming(written, number);
    return text;
}

llvm::Value* LLVMGenerator::textArgument(const CallExpression& call, std::size_t index) {
    return textOfValue(visitExpression(call.arguments[index].get()));
}

// A number of any kind, unchanged; anything else is a coded error.
llvm::Value* LLVMGenerator::numericArgument(const CallExpression& call, std::size_t index) {
    const Expression* argument = call.arguments[index].get();
    llvm::Value* value = visitExpression(argument);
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
// when they lie beyond the 64-bit range.
llvm::Value* LLVMGenerator::integerArgument(const CallExpression& call, std::size_t index) {
    llvm::Value* value = numericArgument(call, index);
    if (value->getType()->isFloatingPointTy())
        return builder.CreateIntrinsic(llvm::Intrinsic::fptosi_sat, {builder.getInt64Ty(), value->getType()},
                                       {value});
    return builder.CreateSExtOrTrunc(value, builder.getInt64Ty());
}
