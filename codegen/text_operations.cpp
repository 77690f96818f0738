// Texts under the binary operators: joining any two values into a new text,
// and comparing two texts by their bytes. Native code does the work with C
// library calls; web code hands it to the web runtime. A word that meets a
// text is first made a text itself, so no plain integer is ever read as an
// address.

#include "codegen/llvm_generator.h"
#include "codegen/value_model.h"

namespace {

constexpr uint64_t kNumberTextBytes = 64;

struct TextComparison {
    const char* word;
    llvm::CmpInst::Predicate predicate;
    const char* name;
};

// Each word tests the strcmp-style result against 0.
const TextComparison TEXT_COMPARISONS[] = {
    {"சமம்", llvm::CmpInst::ICMP_EQ, "streq"},     {"சமமில்லை", llvm::CmpInst::ICMP_NE, "strne"},
    {"பெரிது", llvm::CmpInst::ICMP_SGT, "strgt"},   {"சிறிது", llvm::CmpInst::ICMP_SLT, "strlt"},
    {"பெரிதுசமம்", llvm::CmpInst::ICMP_SGE, "strge"}, {"சிறிதுசமம்", llvm::CmpInst::ICMP_SLE, "strle"},
};

const TextComparison* findTextComparison(const std::string& word) {
    for (const TextComparison& row : TEXT_COMPARISONS)
        if (word == row.word) return &row;
    return nullptr;
}

}  // namespace

llvm::Value* LLVMGenerator::emitConcatenation(const BinaryExpression* binary, llvm::Value* left,
                                              llvm::Value* right) {
    if (webTarget) {
        llvm::FunctionCallee concat = module->getOrInsertFunction("zelvo_ui_str_concat", builder.getPtrTy(),
                                                                  builder.getPtrTy(), builder.getPtrTy());
        llvm::Value* a = webValueToText(left);
        llvm::Value* b = webValueToText(right);
        return builder.CreateCall(concat, {a, b});
    }
    llvm::Value* a = nativeValueToText(left, binary->left.get());
    llvm::Value* b = nativeValueToText(right, binary->right.get());
    llvm::Value* lengthA = builder.CreateCall(module->getFunction("strlen"), {a});
    llvm::Value* lengthB = builder.CreateCall(module->getFunction("strlen"), {b});
    llvm::Value* total = builder.CreateAdd(builder.CreateAdd(lengthA, lengthB), builder.getInt64(1));
    llvm::Value* buffer = builder.CreateCall(module->getFunction("malloc"), {total});
    builder.CreateCall(module->getFunction("strcpy"), {buffer, a});
    builder.CreateCall(module->getFunction("strcat"), {buffer, b});
    return buffer;
}

llvm::Value* LLVMGenerator::webValueToText(llvm::Value* value) {
    llvm::Type* type = value->getType();
    if (type->isPointerTy()) return value;
    if (type->isFloatingPointTy()) {
        llvm::FunctionCallee toText =
            module->getOrInsertFunction("zelvo_ui_flt_to_str", builder.getPtrTy(), builder.getDoubleTy());
        return builder.CreateCall(toText, {builder.CreateFPCast(value, builder.getDoubleTy())});
    }
    llvm::FunctionCallee toText =
        module->getOrInsertFunction("zelvo_ui_any_to_str", builder.getPtrTy(), builder.getInt64Ty());
    return builder.CreateCall(toText, {builder.CreateSExtOrTrunc(value, builder.getInt64Ty())});
}

llvm::Value* LLVMGenerator::nativeValueToText(llvm::Value* value, const Expression* node) {
    llvm::Type* type = value->getType();
    if (type->isPointerTy()) return value;
    auto format = [&](const char* text, const char* name, llvm::Value* number) {
        llvm::Value* buffer = builder.CreateCall(module->getFunction("malloc"), {builder.getInt64(kNumberTextBytes)});
        llvm::Value* pattern = builder.CreateGlobalString(text, name, 0, module.get());
        builder.CreateCall(module->getFunction("snprintf"), {buffer, builder.getInt64(kNumberTextBytes), pattern, number});
        return buffer;
    };
    if (type->isFloatingPointTy()) return format("%f", "fmt_flt", builder.CreateFPCast(value, builder.getDoubleTy()));
    // A literal number is known to be one; any other word may be a text.
    if (type->isIntegerTy(64) && !dynamic_cast<const NumberLiteral*>(node)) return wordAsText(value);
    return format("%lld", "fmt_lld", builder.CreateSExtOrTrunc(value, builder.getInt64Ty()));
}

llvm::Value* LLVMGenerator::wordAsText(llvm::Value* word) {
    if (webTarget) return webValueToText(word);
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* check = llvm::BasicBlock::Create(context, "chk_ptr", function);
    auto* use = llvm::BasicBlock::Create(context, "use_ptr", function);
    auto* digits = llvm::BasicBlock::Create(context, "fmt_int", function);
    auto* merge = llvm::BasicBlock::Create(context, "merge_ptr", function);
    llvm::Value* inWindow =
        builder.CreateAnd(builder.CreateICmpUGT(word, builder.getInt64(valuemodel::kNativeWindowLow)),
                          builder.CreateICmpULT(word, builder.getInt64(valuemodel::kNativeWindowHigh)));
    builder.CreateCondBr(inWindow, check, digits);

    builder.SetInsertPoint(check);
    builder.CreateCondBr(readsAsText(word), use, digits);

    builder.SetInsertPoint(use);
    llvm::Value* text = builder.CreateIntToPtr(word, builder.getPtrTy());
    builder.CreateBr(merge);

    builder.SetInsertPoint(digits);
    llvm::Value* buffer = builder.CreateCall(module->getFunction("malloc"), {builder.getInt64(kNumberTextBytes)});
    llvm::Value* pattern = builder.CreateGlobalString("%lld", "fmt_lld", 0, module.get());
    builder.CreateCall(module->getFunction("snprintf"), {buffer, builder.getInt64(kNumberTextBytes), pattern, word});
    builder.CreateBr(merge);

    builder.SetInsertPoint(merge);
    llvm::PHINode* result = builder.CreatePHI(builder.getPtrTy(), 2, "str_phi");
    result->addIncoming(text, use);
    result->addIncoming(buffer, digits);
    return result;
}

// A decimal has no place in a text comparison: it is reported rather than
// compared by its bits. A boolean or character beside a text is compared
// by number, as the promotion rules say.
llvm::Value* LLVMGenerator::emitTextComparison(const BinaryExpression* binary, llvm::Value* left,
                                               llvm::Value* right) {
    const TextComparison* row = findTextComparison(binary->op.value);
    if (!row) return nullptr;
    if (left->getType()->isFloatingPointTy() || right->getType()->isFloatingPointTy())
        பிழை("ஸெவோ-303", binary->line, "");
    llvm::Value* c;
    if (webTarget) {
        llvm::FunctionCallee compare = module->getOrInsertFunction("zelvo_ui_str_cmp", builder.getInt32Ty(),
                                                                   builder.getPtrTy(), builder.getPtrTy());
        llvm::Value* a = webValueToText(left);
        llvm::Value* b = webValueToText(right);
        c = builder.CreateCall(compare, {a, b});
    } else {
        auto asText = [&](llvm::Value* v) { return v->getType()->isIntegerTy(64) ? wordAsText(v) : v; };
        llvm::Value* a = asText(left);
        llvm::Value* b = asText(right);
        if (!a->getType()->isPointerTy() || !b->getType()->isPointerTy()) return nullptr;
        c = builder.CreateCall(module->getFunction("strcmp"), {a, b});
    }
    return builder.CreateICmp(row->predicate, c, builder.getInt32(0), row->name);
}
