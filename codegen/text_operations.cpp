// Texts under the binary operators: joining any two values into a new text,
// and comparing two texts by their bytes, by the runtime's rules on both
// targets. A number that meets a text is first written as a text.

#include "codegen/llvm_generator.h"
#include "codegen/value_model.h"

namespace {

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
    // Every operand joins as it prints: a truth as மெய் or பொய்.
    llvm::Value* a = textOfValue(left, binary->left.get());
    llvm::Value* b = textOfValue(right, binary->right.get());
    if (pendingAppend.join == binary && target->nativeRuntime) return emitSelfAppend(a, b);
    return builder.CreateCall(rt.textJoin, {a, b}, "joined");
}

// Two texts by their bytes, as the runtime's comparison orders them.
llvm::Value* LLVMGenerator::emitTextComparison(const BinaryExpression* binary, llvm::Value* left,
                                               llvm::Value* right) {
    const TextComparison* row = findTextComparison(binary->op.value);
    if (!row) return nullptr;
    llvm::Value* a = textOfValue(left, binary->left.get());
    llvm::Value* b = textOfValue(right, binary->right.get());
    llvm::Value* c = builder.CreateCall(rt.strcmp, {a, b});
    return builder.CreateICmp(row->predicate, c, builder.getInt32(0), row->name);
}
