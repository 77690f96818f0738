// Joining onto a text variable in a loop (அ = அ கூட்டு x) costs time linear
// in the final length. Texts are shared by address and never change, so a
// text may grow in place only while exactly one variable holds it. Each
// such variable gets a companion slot: the buffer the variable owns. The
// runtime grows an owned buffer in place (doubling its room) and copies any
// other text into a new owned buffer. Every other read of the variable may
// hand the text on, so after each one the companion forgets the buffer and
// the next join copies. What a program prints is unchanged.

#include "codegen/llvm_generator.h"

namespace {

constexpr const char* kTextAppend = "zelvo_text_append";  // ptr (ptr text, ptr addition, ptr owned slot)

bool isJoinWord(const std::string& word) { return word == "கூட்டு" || word == "இணை"; }

}  // namespace

// The statement v = v கூட்டு x (or இணை), with v a text variable of this body.
void LLVMGenerator::beginSelfAppend(const Expression* statementExpression) {
    pendingAppend = {};
    auto* assignment = dynamic_cast<const AssignmentExpression*>(statementExpression);
    if (!target->nativeRuntime || !assignment || assignment->op.value != "=") return;
    auto* join = dynamic_cast<const BinaryExpression*>(assignment->value.get());
    if (!join || !isJoinWord(join->op.value)) return;
    auto* variable = dynamic_cast<const VariableAccess*>(join->left.get());
    if (!variable || variable->name != assignment->name || valueSlotNames.count(variable->name)) return;
    auto slot = namedValues.find(variable->name);
    auto kind = variableTypes.find(variable->name);
    if (slot == namedValues.end() || !slot->second->getAllocatedType()->isPointerTy()) return;
    if (kind == variableTypes.end() || kind->second != VarType::Text) return;
    pendingAppend = {join, variable, slot->second};
}

// The join's own read of the variable hands the text on to no one.
void LLVMGenerator::recordTextRead(const VariableAccess* access, llvm::AllocaInst* slot, llvm::LoadInst* load) {
    if (access == pendingAppend.variable || !slot->getAllocatedType()->isPointerTy()) return;
    textSlotReads[slot].push_back(load);
}

llvm::Value* LLVMGenerator::emitSelfAppend(llvm::Value* text, llvm::Value* addition) {
    llvm::AllocaInst*& owned = ownedTexts[pendingAppend.slot];
    if (!owned)
        owned = createEntryBlockAlloca(pendingAppend.slot->getFunction(), pendingAppend.slot->getName().str() + ".owned",
                                       builder.getPtrTy());
    llvm::FunctionCallee append =
        module->getOrInsertFunction(kTextAppend, builder.getPtrTy(), builder.getPtrTy(), builder.getPtrTy(),
                                    builder.getPtrTy());
    return builder.CreateCall(append, {text, addition, owned}, "appended");
}

// After every other read of an owning variable, its companion lets go.
void LLVMGenerator::releaseOwnedTexts() {
    llvm::Constant* none = llvm::ConstantPointerNull::get(builder.getPtrTy());
    for (const auto& [slot, owned] : ownedTexts) {
        auto reads = textSlotReads.find(slot);
        if (reads == textSlotReads.end()) continue;
        for (llvm::LoadInst* load : reads->second) {
            llvm::IRBuilder<> after(load->getNextNode());
            after.CreateStore(none, owned);
        }
    }
    ownedTexts.clear();
    textSlotReads.clear();
}
