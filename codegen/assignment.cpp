// Assignment to a named variable: the first assignment in a function makes
// the slot, later ones convert to the slot's type. Every plain assignment
// records the kind the slot now holds, so that no stale kind (a list kind
// left on a slot that now holds a number) can mislead printing.

#include "codegen/kind_inference.h"
#include "codegen/llvm_generator.h"
#include "parser/expression_copy.h"

namespace {

// The coarse machine class in which a kind from the tree and an LLVM type can be compared.
enum class Category { Integer, Decimal, Boolean, Address, Other };

// Unknown and reserved kinds count as integers, since they match a 64-bit word; every kind not
// listed is held as an address. Other is never returned here.
Category categoryOf(VarType kind) {
    switch (kind) {
        case VarType::Auto:
        case VarType::Integer:
        case VarType::Reserved: return Category::Integer;
        case VarType::Decimal: return Category::Decimal;
        case VarType::Boolean: return Category::Boolean;
        default: return Category::Address;
    }
}

// Only widths 1 and 64 are known integers; another width, or an aggregate, is Other.
Category categoryOf(llvm::Type* type) {
    if (type->isIntegerTy(1)) return Category::Boolean;
    if (type->isIntegerTy(64)) return Category::Integer;
    if (type->isFloatingPointTy()) return Category::Decimal;
    if (type->isPointerTy()) return Category::Address;
    return Category::Other;
}

// The kind of what the slot holds after a value of `valueType` (whose
// expression suggests `inferred`) was converted into it. An address of
// unknown kind keeps the kind the slot had, unless that was a number.
VarType storedKind(VarType inferred, llvm::Type* valueType, llvm::Type* slotType, VarType previous) {
    Category slot = categoryOf(slotType);
    // The inferred kind is believed only when both it and the machine value fit the slot. A
    // decimal put into a 64-bit integer slot fails this and is recorded as Integer, which is what
    // the slot then holds.
    if (categoryOf(inferred) == slot && categoryOf(valueType) == slot) return inferred;
    switch (slot) {
        case Category::Integer: return valueType->isPointerTy() ? VarType::Auto : VarType::Integer;
        case Category::Decimal: return VarType::Decimal;
        case Category::Boolean: return VarType::Boolean;
        case Category::Address:
            // Integer on an address slot marks a number kept there; once a real address replaces
            // it, that mark must go.
            if (valueType->isPointerTy()) return previous == VarType::Integer ? VarType::Auto : previous;
            return VarType::Integer;  // a number now sits in an address slot
        default: return VarType::Auto;
    }
}

struct CompoundOperator {
    const char* word;
    llvm::Instruction::BinaryOps integer;
    llvm::Instruction::BinaryOps decimal;  // same as integer where none exists
};

// Serves machine numbers, while COMPOUND_WORDS serves values that carry their kind. A new compound
// word needs a row in both, or it works for only one of the two.
const CompoundOperator COMPOUND_OPERATORS[] = {
    {"கூட்டிசேர்", llvm::Instruction::Add, llvm::Instruction::FAdd},
    {"ஒன்றுசேர்", llvm::Instruction::Add, llvm::Instruction::FAdd},
    {"கழிசேர்", llvm::Instruction::Sub, llvm::Instruction::FSub},
    {"ஒன்றுகழி", llvm::Instruction::Sub, llvm::Instruction::FSub},
    {"பெருக்குசேர்", llvm::Instruction::Mul, llvm::Instruction::FMul},
    {"வகுசேர்", llvm::Instruction::SDiv, llvm::Instruction::FDiv},
    {"மீதிசேர்", llvm::Instruction::SRem, llvm::Instruction::FRem},
    {"பெஇசேர்", llvm::Instruction::And, llvm::Instruction::And},
    {"கூட்டுஇசேர்", llvm::Instruction::Or, llvm::Instruction::Or},
    {"வேஇசேர்", llvm::Instruction::Xor, llvm::Instruction::Xor},
    {"இடதுஇசேர்", llvm::Instruction::Shl, llvm::Instruction::Shl},
    {"வலதுஇசேர்", llvm::Instruction::AShr, llvm::Instruction::AShr},
};

// The operator word a compound word applies.
const char* const COMPOUND_WORDS[][2] = {
    {"கூட்டிசேர்", "கூட்டு"}, {"ஒன்றுசேர்", "கூட்டு"}, {"கழிசேர்", "கழி"},   {"ஒன்றுகழி", "கழி"},
    {"பெருக்குசேர்", "பெருக்கு"}, {"வகுசேர்", "வகு"},     {"மீதிசேர்", "மீதி"}, {"பெஇசேர்", "பெருக்குஇருமை"},
    {"கூட்டுஇசேர்", "கூட்டுஇருமை"}, {"வேஇசேர்", "வேறுஇருமை"}, {"இடதுஇசேர்", "இடதுஇருமை"}, {"வலதுஇசேர்", "வலதுஇருமை"},
};

// Null for an unknown word, which compoundResult then treats as a plain store of the right side.
const CompoundOperator* findCompound(const std::string& word) {
    for (const CompoundOperator& row : COMPOUND_OPERATORS)
        if (word == row.word) return &row;
    return nullptr;
}

bool isBitwise(llvm::Instruction::BinaryOps op) {
    return op == llvm::Instruction::And || op == llvm::Instruction::Or || op == llvm::Instruction::Xor ||
           op == llvm::Instruction::Shl || op == llvm::Instruction::AShr;
}

}  // namespace

std::string LLVMGenerator::compoundWord(const std::string& word) {
    for (const auto& row : COMPOUND_WORDS)
        if (word == row[0]) return row[1];
    return "";
}

// Integers meet as 64-bit words; a decimal on either side makes both decimals.
// Bitwise words have no decimal form: their operands become integers.
llvm::Value* LLVMGenerator::compoundResult(const std::string& word, llvm::Value* current, llvm::Value* value) {
    llvm::Type* i64 = builder.getInt64Ty();
    llvm::Type* f64 = builder.getDoubleTy();
    const CompoundOperator* row = findCompound(word);
    // Must come before the choice of a machine type below: what such a value holds is known only
    // at run time, so the operation has to branch there.
    if (isValue(current) || isValue(value)) return emitValueOperation(compoundWord(word), current, value, nullptr, nullptr, 0);
    bool decimal = current->getType()->isFloatingPointTy() || value->getType()->isFloatingPointTy();
    if (row && isBitwise(row->integer)) decimal = false;
    llvm::Type* target = decimal ? f64 : i64;
    llvm::Value* left = convertForStore(current, target, 0);
    llvm::Value* right = convertForStore(value, target, 0);
    if (!row) return right;
    return emitArithmetic(decimal ? row->decimal : row->integer, left, right, "compound");
}

llvm::Value* LLVMGenerator::assignedValue(const Expression* value, int line) {
    llvm::Value* lowered = visitExpression(value);
    if (!lowered) பிழை("ஸெவோ-313", line, "இந்தக் கோவை மதிப்பு எதையும் தருவதில்லை");
    return lowered;
}

llvm::Value* LLVMGenerator::visitAssignmentExpression(const AssignmentExpression* assignment) {
    const std::string& name = assignment->name;
    bool isConstant = constantNames.count(name) || isConstantName(name);
    // Only a name that already has a slot is refused, so the first assignment to a constant
    // passes.
    if (isConstant && namedValues.count(name))
        பிழை("ஸெவோ-315", assignment->line, "மாறிலியை மீண்டும் மாற்ற முடியாது: " + name);

    // Lowered before the slot is looked up: a first assignment takes the slot's type from this
    // value, and the name must not be bound to an empty slot while its own value is read.
    llvm::Value* value = assignedValue(assignment->value.get(), assignment->line);

    llvm::AllocaInst* slot;
    auto found = namedValues.find(name);
    bool carriesKind = valueSlotNames.count(name) > 0;
    if (found != namedValues.end()) {
        slot = found->second;
    } else {
        // This choice is final for the slot. If the first value is 1 and the name carries no kind,
        // the slot is a 64-bit integer, and a later 2.5 is converted to fit it.
        llvm::Type* type = carriesKind ? valueType() : value->getType();
        slot = createEntryBlockAlloca(builder.GetInsertBlock()->getParent(), name, type);
        namedValues[name] = slot;
        if (isConstantName(name)) constantNames.insert(name);
    }

    llvm::Type* slotType = slot->getAllocatedType();
    // A slot of this type carries its kind at run time, so the static records are reset: a kind or
    // structure name noted earlier could contradict what is stored now.
    if (slotType == valueType()) {
        variableTypes[name] = VarType::Auto;
        g_varStructTypes.erase(name);
        if (assignment->op.value != "=") {
            // Loaded after the right side was lowered, so a change which that side makes to the
            // variable is seen.
            llvm::Value* current = builder.CreateLoad(slotType, slot, name);
            value = emitValueOperation(compoundWord(assignment->op.value), current, value, nullptr,
                                       assignment->value.get(), assignment->line);
        }
        llvm::Value* stored = convertForStore(value, slotType, assignment->line, assignment->value.get());
        builder.CreateStore(stored, slot);
        return stored;
    }
    if (assignment->op.value == "=") {
        // Inferred before the record for this name is overwritten, because the value may mention
        // the variable itself and must then be judged by its old kind.
        VarType inferred = inferKind(assignment->value.get(), variableTypes);
        auto previous = variableTypes.find(name);
        variableTypes[name] = storedKind(inferred, value->getType(), slotType,
                                         previous == variableTypes.end() ? VarType::Auto : previous->second);
        std::string structure = inferStructName(assignment->value.get(), structDefinitions, g_varStructTypes);
        if (!structure.empty()) g_varStructTypes[name] = structure;
    } else {
        // Compound words are arithmetic: an address on either side has none
        // (a number kept in an address slot still counts as a number).
        auto kind = variableTypes.find(name);
        // A slot made for a text and later given 5 is still an address slot, but storedKind has
        // recorded Integer for it, so compound arithmetic is allowed.
        bool numberSlot = !slotType->isPointerTy() || (kind != variableTypes.end() && kind->second == VarType::Integer);
        if (!numberSlot || value->getType()->isPointerTy()) பிழை("ஸெவோ-303", assignment->line, "");
        value = compoundResult(assignment->op.value, builder.CreateLoad(slotType, slot, name), value);
    }
    // A compound result may have another type than the slot: an integer slot holding 10,
    // multiplied by 0.5, is computed in decimals as 5.0 and must be converted back before the
    // store.
    llvm::Value* stored = convertForStore(value, slotType, assignment->line, assignment->value.get());
    builder.CreateStore(stored, slot);
    // The converted value is returned, so an enclosing expression sees what the slot holds and not
    // the value before conversion.
    return stored;
}

// Keeps an already computed part of a target in a slot under a temporary name, so that later code
// can read it as a variable without evaluating the expression again. Nothing is bound when the
// part is absent or can be reread as it stands.
LLVMGenerator::TargetPart::TargetPart(LLVMGenerator& generator, const char* name, const Expression* part,
                                      llvm::Value* value)
    : generator(generator), name(name) {
    if (!part || !value || isRereadable(*part)) return;
    bound = true;
    // Saves what the name meant before, as an enclosing target may be using the same one.
    auto slot = generator.namedValues.find(this->name);
    if (slot != generator.namedValues.end()) earlierSlot = slot->second;
    auto kind = generator.variableTypes.find(this->name);
    if (kind != generator.variableTypes.end()) earlierKind = kind->second;
    llvm::Function* function = generator.builder.GetInsertBlock()->getParent();
    llvm::AllocaInst* held = generator.createEntryBlockAlloca(function, this->name, value->getType());
    generator.builder.CreateStore(value, held);
    // The kind is recorded along with the slot, so that reads through the name are typed like the
    // original expression.
    generator.variableTypes[this->name] = inferKind(part, generator.variableTypes);
    generator.namedValues[this->name] = held;
}

// Restores the names only; the emitted store and slot stay in the function. Objects that share a
// name must end in the reverse order of their making, or an inner binding would be put back after
// its end.
LLVMGenerator::TargetPart::~TargetPart() {
    if (!bound) return;
    if (earlierSlot)
        generator.namedValues[name] = earlierSlot;
    else
        generator.namedValues.erase(name);
    // Restored apart from the slot, since a name can have a recorded kind without a slot, or the
    // reverse.
    if (earlierKind)
        generator.variableTypes[name] = *earlierKind;
    else
        generator.variableTypes.erase(name);
}
