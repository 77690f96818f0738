// How the list operations know what they work on: what the program says at
// compile time (a literal, a recorded kind, a structure), and otherwise the
// block's tag at run time. No list operation reads or writes a block it has
// not seen the right tag of; a wrong one is a run-time error, never a wild
// write. A list that grows moves, and the new address goes back to where the
// old one was read from.

#include "codegen/kind_inference.h"
#include "codegen/list_blocks.h"
#include "codegen/llvm_generator.h"
#include "parser/expression_copy.h"

namespace {

using namespace listblocks;

// A name no program can write, for the moved block during a field store.
constexpr const char* kMovedBlockName = " moved_block";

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
    if (type->isPointerTy()) return value;
    if (type->isIntegerTy() && !type->isIntegerTy(1))
        return builder.CreateIntToPtr(builder.CreateSExtOrTrunc(value, builder.getInt64Ty()), builder.getPtrTy());
    பிழை("ஸெவோ-303", line, "பட்டியல் அல்லது அகராதி அல்ல");
}

llvm::Value* LLVMGenerator::wordKindOf(llvm::Value* value) {
    llvm::Value* word = value->getType()->isPointerTy() ? builder.CreatePtrToInt(value, builder.getInt64Ty())
                                                         : builder.CreateSExtOrTrunc(value, builder.getInt64Ty());
    return builder.CreateCall(module->getFunction(kWordKind), {word}, "word_kind");
}

void LLVMGenerator::requireBlock(llvm::Value* address, const Expression* expression, int64_t wanted) {
    const Expression* node = unwrap(expression);
    // A literal right here is surely what it looks like.
    if (wanted == kWordList && dynamic_cast<const ListLiteral*>(node)) return;
    if (wanted == kWordMap && dynamic_cast<const MapLiteral*>(node)) return;
    llvm::Value* wrong = builder.CreateICmpNE(wordKindOf(address), builder.getInt64(wanted));
    emitRuntimeCheck(wrong, "வகை_பிழை", "வகை_சரி", wanted == kWordList ? kNotList : kNotMap, "err_kind",
                     "err_kind_msg");
}

void LLVMGenerator::requireCollection(llvm::Value* kind) {
    llvm::Value* block = builder.CreateOr(builder.CreateICmpEQ(kind, builder.getInt64(kWordList)),
                                          builder.CreateICmpEQ(kind, builder.getInt64(kWordMap)));
    emitRuntimeCheck(builder.CreateNot(block), "வகை_பிழை", "வகை_சரி", kNotCollection, "err_kind", "err_kind_msg");
}

// Variables take the new address at once. Fields and elements are reached
// again through their expression, only when the block did move.
void LLVMGenerator::storeBack(const Expression* target, llvm::Value* before, llvm::Value* after) {
    target = unwrap(target);
    if (auto* access = dynamic_cast<const VariableAccess*>(target)) {
        auto slot = namedValues.find(access->name);
        if (slot != namedValues.end()) {
            builder.CreateStore(convertForStore(after, slot->second->getAllocatedType(), access->line), slot->second);
        } else if (llvm::GlobalVariable* args = module->getGlobalVariable("__tamil_global_args", true);
                   args && (access->name == "வாதங்கள்" || access->name == "கட்டளை_வாதங்கள்")) {
            builder.CreateStore(after, args);
        }
        return;
    }
    auto* element = dynamic_cast<const IndexExpression*>(target);
    auto* field = dynamic_cast<const GetExpression*>(target);
    if (!element && !field) return;

    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* moved = llvm::BasicBlock::Create(context, "block_moved", function);
    auto* done = llvm::BasicBlock::Create(context, "block_stored", function);
    builder.CreateCondBr(builder.CreateICmpNE(before, after), moved, done);
    builder.SetInsertPoint(moved);
    if (element) {
        llvm::Value* container = visitExpression(element->object.get());
        llvm::Value* key = visitExpression(element->index.get());
        if (container && key)
            storeIndexed(element->object.get(), container, key, toWord(after), element->line);
    } else {
        CopyAllowance allowance{1000};
        ExpressionPtr object = copyExpression(*field->object, allowance);
        if (object) {
            llvm::AllocaInst* slot = createEntryBlockAlloca(function, "moved_block", builder.getPtrTy());
            builder.CreateStore(after, slot);
            namedValues[kMovedBlockName] = slot;
            variableTypes[kMovedBlockName] = VarType::List;
            SetMemberExpression store(std::move(object), field->member,
                                      std::make_unique<VariableAccess>(kMovedBlockName));
            store.line = field->line;
            visitSetMemberExpression(&store);
            namedValues.erase(kMovedBlockName);
            variableTypes.erase(kMovedBlockName);
        }
    }
    if (blockIsOpen()) builder.CreateBr(done);
    builder.SetInsertPoint(done);
}
