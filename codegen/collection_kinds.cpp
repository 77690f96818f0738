// How the list operations know what they work on: what the program says at
// compile time (a literal, a recorded kind, a structure), and otherwise the
// block's tag at run time. No list operation reads or writes a block it has
// not seen the right tag of; a wrong one is a run-time error, never a wild
// write.

#include "codegen/kind_inference.h"
#include "codegen/list_blocks.h"
#include "codegen/llvm_generator.h"

namespace {

using namespace listblocks;
using namespace valuemodel;

const Expression* unwrap(const Expression* expression) {
    while (auto* group = dynamic_cast<const GroupingExpression*>(expression)) expression = group->inner.get();
    return expression;
}

}  // namespace

// A recorded list or map kind wins over a structure record that an earlier
// assignment left behind.
LLVMGenerator::HeldKind LLVMGenerator::heldKindOf(const Expression* expression) const {
    expression = unwrap(expression);
    if (!expression) return HeldKind::Unknown;
    VarType kind = inferKind(expression, variableTypes);
    if (kind == VarType::List) return HeldKind::List;
    if (kind == VarType::Map) return HeldKind::Map;
    if (!knownStructureOf(expression).empty()) return HeldKind::Structure;
    if (auto* call = dynamic_cast<const CallExpression*>(expression))
        if (auto* callee = dynamic_cast<const VariableAccess*>(call->callee.get()))
            if (structDefinitions.count(callee->name)) return HeldKind::Structure;
    switch (kind) {
        case VarType::Text: return HeldKind::Text;
        case VarType::DateTime: return HeldKind::Date;
        case VarType::StructInstance: return HeldKind::Structure;
        default: return HeldKind::Unknown;
    }
}

llvm::Value* LLVMGenerator::collectionAddress(llvm::Value* value, const Expression* expression, int line) {
    HeldKind held = heldKindOf(expression);
    if (held == HeldKind::Text || held == HeldKind::Structure || held == HeldKind::Date)
        பிழை("ஸெவோ-303", line, "பட்டியல் அல்லது அகராதி அல்ல");
    llvm::Type* type = value->getType();
    if (isValue(value)) return builder.CreateIntToPtr(payloadOf(value), builder.getPtrTy());
    if (type->isPointerTy()) return value;
    // An integer is no block: its kind (below) fails the check before any read.
    if (type->isIntegerTy() || type->isFloatingPointTy()) return llvm::ConstantPointerNull::get(builder.getPtrTy());
    பிழை("ஸெவோ-303", line, "பட்டியல் அல்லது அகராதி அல்ல");
}

// An address of no recorded kind is a block the program made (texts and
// objects are known at compile time), so its tag word can be read.
llvm::Value* LLVMGenerator::collectionKindOf(llvm::Value* value, const Expression* expression) {
    if (isValue(value)) return kindOf(value);
    if (!value->getType()->isPointerTy()) return builder.getInt64(kInteger);
    const Expression* node = unwrap(expression);
    HeldKind held = heldKindOf(node);
    if (held == HeldKind::List || dynamic_cast<const ListLiteral*>(node)) return builder.getInt64(kList);
    if (held == HeldKind::Map || dynamic_cast<const MapLiteral*>(node)) return builder.getInt64(kMap);
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    llvm::BasicBlock* from = builder.GetInsertBlock();
    auto* read = llvm::BasicBlock::Create(context, "read_tag", function);
    auto* done = llvm::BasicBlock::Create(context, "tag_done", function);
    builder.CreateCondBr(builder.CreateIsNull(value), done, read);
    builder.SetInsertPoint(read);
    llvm::Value* tag = builder.CreateLoad(builder.getInt64Ty(),
                                          builder.CreateConstGEP1_64(builder.getInt64Ty(), value, kTagWord), "tag");
    llvm::Value* kind = builder.CreateSelect(
        builder.CreateICmpEQ(tag, builder.getInt64(kListTag)), builder.getInt64(kList),
        builder.CreateSelect(builder.CreateICmpEQ(tag, builder.getInt64(kMapTag)), builder.getInt64(kMap),
                             builder.getInt64(kText)));
    builder.CreateBr(done);
    builder.SetInsertPoint(done);
    llvm::PHINode* result = builder.CreatePHI(builder.getInt64Ty(), 2, "block_kind");
    result->addIncoming(builder.getInt64(kInteger), from);
    result->addIncoming(kind, read);
    return result;
}

llvm::Value* LLVMGenerator::requireBlock(llvm::Value* value, const Expression* expression, int64_t wanted, int line) {
    llvm::Value* address = collectionAddress(value, expression, line);
    llvm::Value* kind = collectionKindOf(value, expression);
    if (auto* known = llvm::dyn_cast<llvm::ConstantInt>(kind); known && known->getSExtValue() == wanted)
        return address;
    llvm::Value* wrong = builder.CreateICmpNE(kind, builder.getInt64(wanted));
    emitRuntimeCheck(wrong, "வகை_பிழை", "வகை_சரி", wanted == kList ? kNotList : kNotMap, "err_kind", "err_kind_msg");
    return address;
}

void LLVMGenerator::requireCollection(llvm::Value* kind) {
    if (auto* known = llvm::dyn_cast<llvm::ConstantInt>(kind))
        if (known->getSExtValue() == kList || known->getSExtValue() == kMap) return;
    llvm::Value* block = builder.CreateOr(builder.CreateICmpEQ(kind, builder.getInt64(kList)),
                                          builder.CreateICmpEQ(kind, builder.getInt64(kMap)));
    emitRuntimeCheck(builder.CreateNot(block), "வகை_பிழை", "வகை_சரி", kNotCollection, "err_kind", "err_kind_msg");
}
