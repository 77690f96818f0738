// The statement forms of compound assignment and increment: a variable
// changed in place. (Compound words written in source reach the generator
// as assignment expressions; these nodes come from other tree builders.)
// Only numbers change in place: an address has no arithmetic.

#include "codegen/llvm_generator.h"
#include "codegen/node_lines.h"

namespace {

// A variable changed in place: its slot and the value it holds now.
struct ChangedVariable {
    llvm::AllocaInst* slot;
    llvm::Value* current;
};

ChangedVariable loadChangedVariable(LLVMGenerator& generator, const VariableAccess& target, int line) {
    llvm::AllocaInst* slot = generator.mutableSlot(target.name, line);
    return {slot, generator.builder.CreateLoad(slot->getAllocatedType(), slot, target.name.view())};
}

}  // namespace

llvm::AllocaInst* LLVMGenerator::mutableSlot(const std::string& name, int line) {
    if (constantNames.count(name)) பிழை("ஸெவோ-315", line, "மாறிலியை மாற்ற முடியாது: " + name);
    auto found = namedValues.find(name);
    if (found == namedValues.end()) பிழை("ஸெவோ-304", line, "அறிவிக்கப்படாத மாறி: " + name);
    return found->second;
}

void LLVMGenerator::visitCompoundAssignmentStatement(const CompoundAssignmentStatement* statement) {
    auto* target = dynamic_cast<const VariableAccess*>(statement->target.get());
    if (!target) return;
    int line = reportLineOf(statement);
    auto [slot, current] = loadChangedVariable(*this, *target, line);
    llvm::Type* slotType = slot->getAllocatedType();
    llvm::Value* value = assignedValue(statement->value.get(), line);
    auto number = [&](llvm::Type* t) { return t->isIntegerTy() || t->isFloatingPointTy() || t == valueType(); };
    if (!number(slotType) || !number(value->getType())) பிழை("ஸெவோ-303", line, "");
    llvm::Value* result = compoundResult(statement->op.value, current, value);
    builder.CreateStore(convertForStore(result, slotType, line), slot);
}

void LLVMGenerator::visitIncrementStatement(const IncrementStatement* statement) {
    auto* target = dynamic_cast<const VariableAccess*>(statement->target.get());
    if (!target) return;
    int line = reportLineOf(statement);
    auto [slot, current] = loadChangedVariable(*this, *target, line);
    llvm::Type* slotType = slot->getAllocatedType();
    bool down = statement->op.value == "ஒன்றுகழி";
    llvm::Value* result;
    if (slotType == valueType()) {
        result = emitValueOperation(down ? "கழி" : "கூட்டு", current, builder.getInt64(1), nullptr, nullptr, line);
    } else if (slotType->isFloatingPointTy()) {
        llvm::Value* one = llvm::ConstantFP::get(slotType, 1.0);
        result = down ? builder.CreateFSub(current, one) : builder.CreateFAdd(current, one);
    } else if (slotType->isIntegerTy()) {
        llvm::Value* one = llvm::ConstantInt::get(slotType, 1);
        result = down ? builder.CreateSub(current, one) : builder.CreateAdd(current, one);
    } else {
        பிழை("ஸெவோ-303", line, "");
    }
    builder.CreateStore(result, slot);
}
