// One look-up for a store whose value reads the same key of the same map,
// as counting does: `ம[சொல்] = ம[சொல்] கூட்டு 1`, or its compound word. The
// read finds the pair (or finds none) and the store reuses that answer, so
// the key is hashed and compared once. The answer holds because the value
// between them may only read names and literals and apply operators: no
// call, assignment or other element read can add a pair, move one, or give
// the map's or key's name another value. A read skipped at run time (behind
// a condition) leaves the answer unknown, and the store looks the key up.

#include "codegen/list_blocks.h"
#include "codegen/llvm_generator.h"
#include "parser/expression_copy.h"

namespace {

constexpr int64_t kUnknownPair = -2;

// The same name, or the same text literal.
bool sameLeaf(const Expression& a, const Expression& b) {
    auto* nameA = dynamic_cast<const VariableAccess*>(&a);
    auto* nameB = dynamic_cast<const VariableAccess*>(&b);
    if (nameA || nameB) return nameA && nameB && nameA->name == nameB->name;
    auto* textA = dynamic_cast<const StringLiteral*>(&a);
    auto* textB = dynamic_cast<const StringLiteral*>(&b);
    return textA && textB && textA->value == textB->value;
}

// A part of the read names what the store's target part holds: the same
// name or literal, or the hidden name a worked-out target part is bound to.
bool samePart(const Expression& target, const Expression& read, const char* hiddenName) {
    if (isRereadable(target)) return sameLeaf(target, read);
    auto* hidden = dynamic_cast<const VariableAccess*>(&read);
    return hidden && hidden->name == hiddenName;
}

struct TargetKey {
    const Expression& container;
    const Expression& key;
};

bool readsTargetOnly(const Expression* e, const TargetKey& target, bool& readsTarget) {
    if (!e) return true;
    if (isRereadable(*e) || dynamic_cast<const PercentageLiteral*>(e)) return true;
    if (auto* group = dynamic_cast<const GroupingExpression*>(e))
        return readsTargetOnly(group->inner.get(), target, readsTarget);
    if (auto* unary = dynamic_cast<const UnaryExpression*>(e))
        return readsTargetOnly(unary->operand.get(), target, readsTarget);
    if (auto* binary = dynamic_cast<const BinaryExpression*>(e))
        return readsTargetOnly(binary->left.get(), target, readsTarget) &&
               readsTargetOnly(binary->right.get(), target, readsTarget);
    if (auto* logical = dynamic_cast<const LogicalExpression*>(e))
        return readsTargetOnly(logical->left.get(), target, readsTarget) &&
               readsTargetOnly(logical->right.get(), target, readsTarget);
    if (auto* ternary = dynamic_cast<const TernaryExpression*>(e))
        return readsTargetOnly(ternary->condition.get(), target, readsTarget) &&
               readsTargetOnly(ternary->thenValue.get(), target, readsTarget) &&
               readsTargetOnly(ternary->elseValue.get(), target, readsTarget);
    auto* index = dynamic_cast<const IndexExpression*>(e);
    if (!index || !index->object || !index->index) return false;
    if (!samePart(target.container, *index->object, kTargetObjectName) ||
        !samePart(target.key, *index->index, kTargetKeyName))
        return false;
    readsTarget = true;
    return true;
}

}  // namespace

LLVMGenerator::RememberedPair::RememberedPair(LLVMGenerator& generator, const Expression* container,
                                              const Expression* key, const Expression* value)
    : generator(generator), earlier(generator.rememberedPair) {
    bool readsTarget = false;
    if (!container || !key || !readsTargetOnly(value, TargetKey{*container, *key}, readsTarget) || !readsTarget) {
        generator.rememberedPair = nullptr;
        return;
    }
    llvm::Function* function = generator.builder.GetInsertBlock()->getParent();
    llvm::AllocaInst* slot = generator.createEntryBlockAlloca(function, "remembered_pair", generator.builder.getInt64Ty());
    generator.builder.CreateStore(generator.builder.getInt64(kUnknownPair), slot);
    generator.rememberedPair = slot;
}

LLVMGenerator::RememberedPair::~RememberedPair() { generator.rememberedPair = earlier; }

llvm::Value* LLVMGenerator::findMapPair(llvm::Value* map, llvm::Value* text) {
    llvm::Function* find = module->getFunction(listblocks::kMapFind);
    if (!rememberedPair) return builder.CreateCall(find, {map, text}, "map_pair");
    llvm::Type* i64 = builder.getInt64Ty();
    llvm::Value* known = builder.CreateLoad(i64, rememberedPair, "known_pair");
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    llvm::BasicBlock* before = builder.GetInsertBlock();
    auto* look = llvm::BasicBlock::Create(context, "map_look_up", function);
    auto* found = llvm::BasicBlock::Create(context, "map_pair_known", function);
    builder.CreateCondBr(builder.CreateICmpEQ(known, builder.getInt64(kUnknownPair)), look, found);

    builder.SetInsertPoint(look);
    llvm::Value* looked = builder.CreateCall(find, {map, text}, "map_pair");
    builder.CreateStore(looked, rememberedPair);
    builder.CreateBr(found);

    builder.SetInsertPoint(found);
    llvm::PHINode* pair = builder.CreatePHI(i64, 2, "map_pair");
    pair->addIncoming(known, before);
    pair->addIncoming(looked, look);
    return pair;
}
