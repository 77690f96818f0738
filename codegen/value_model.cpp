// The generator's operations on values (see value_model.h): making the pair
// of a value that carries its kind, reading it back as a number, a truth or a
// text, and the conversions between known types and pairs. Every other file
// asks here when it needs a value's kind.

#include "codegen/value_model.h"

#include <llvm/IR/Intrinsics.h>
#include <llvm/IR/MDBuilder.h>

#include "codegen/llvm_generator.h"

using namespace valuemodel;

// Kinds from 0 up to kBoolean each have a form of their own, one above the kind: kind 0 gives form
// 1. Any larger kind gives ZV_FORM_PAIRS. The comparison is unsigned, so a kind with its top bit
// set also falls on the pairs side.
llvm::Value* valuemodel::formOfKind(llvm::IRBuilder<>& b, llvm::Value* kind) {
    llvm::Value* held = b.CreateICmpULE(kind, b.getInt64(kBoolean));
    return b.CreateSelect(held, b.CreateAdd(kind, b.getInt64(1)), b.getInt64(ZV_FORM_PAIRS), "form");
}

// The weights favour the first successor 2000 to 1, so a branch that uses them must name its usual
// path as the true target.
llvm::MDNode* valuemodel::likely(llvm::IRBuilder<>& b) {
    return llvm::MDBuilder(b.getContext()).createBranchWeights(2000, 1);
}

namespace {

// The two labels are sibling types under one root, which tells LLVM that an access with one never
// touches memory accessed with the other. A header word can then stay in a register across element
// stores. A wrong label would let the optimizer reorder accesses that do overlap. The argument
// must be a load or store instruction; the cast fails on a folded constant.
llvm::Value* markAccess(llvm::Value* access, const char* what) {
    auto* instruction = llvm::cast<llvm::Instruction>(access);
    llvm::MDBuilder md(instruction->getContext());
    llvm::MDNode* root = md.createTBAARoot("zelvo lists");
    llvm::MDNode* type = md.createTBAAScalarTypeNode(what, root);
    instruction->setMetadata(llvm::LLVMContext::MD_tbaa, md.createTBAAStructTagNode(type, type, 0));
    return access;
}

}  // namespace

llvm::Value* valuemodel::headerAccess(llvm::Value* access) { return markAccess(access, "list header"); }

llvm::Value* valuemodel::elementAccess(llvm::Value* access) { return markAccess(access, "list element"); }

// LLVM keeps one literal struct type per shape and context, so the result can be compared by
// pointer, as convertForStore does.
llvm::StructType* LLVMGenerator::valueType() {
    return llvm::StructType::get(context, {builder.getInt64Ty(), builder.getInt64Ty()});
}

// Only the shape is tested: any literal struct of two i64 fields passes as a pair, so no other
// data should be given that type. A named struct with the same fields does not pass.
bool LLVMGenerator::isValue(const llvm::Value* value) const {
    auto* type = llvm::dyn_cast<llvm::StructType>(value->getType());
    return type && type->isLiteral() && type->getNumElements() == 2 && type->getElementType(0)->isIntegerTy(64) &&
           type->getElementType(1)->isIntegerTy(64);
}

// Both arguments must already be i64. The poison start is harmless because both fields are
// overwritten.
llvm::Value* LLVMGenerator::makeValue(llvm::Value* kind, llvm::Value* payload) {
    llvm::Value* pair = llvm::PoisonValue::get(valueType());
    pair = builder.CreateInsertValue(pair, kind, 0);
    return builder.CreateInsertValue(pair, payload, 1, "value");
}

llvm::Value* LLVMGenerator::makeValue(int64_t kind, llvm::Value* payload) {
    return makeValue(builder.getInt64(kind), payload);
}

llvm::Value* LLVMGenerator::kindOf(llvm::Value* value) { return builder.CreateExtractValue(value, 0, "kind"); }

llvm::Value* LLVMGenerator::payloadOf(llvm::Value* value) { return builder.CreateExtractValue(value, 1, "payload"); }

// A structure's kind is its place in structDefinitions: the third entry gives kStructure + 2. With
// three entries, an unknown name gives kStructure + 3, which none of them has. The numbers follow
// the iteration order, so kinds taken before and after a new definition may disagree.
int64_t LLVMGenerator::structureKind(const std::string& name) const {
    int64_t position = 0;
    for (const auto& entry : structDefinitions) {
        if (entry.first == name) return kStructure + position;
        ++position;
    }
    return kStructure + position;  // no such structure: matches none
}

// What a known address holds, from the tree; a text when nothing says more.
int64_t LLVMGenerator::pointerKindOf(llvm::Value* value, const Expression* source) {
    // A function constant is recognised without its source, so this test comes before the one for
    // a missing source.
    if (llvm::isa<llvm::Function>(value) || dynamic_cast<const LambdaExpression*>(source)) return kFunction;
    if (!source) return kText;
    switch (heldKindOf(source)) {
        case HeldKind::List: return kList;
        case HeldKind::Map: return kMap;
        case HeldKind::Date: return kDate;
        case HeldKind::Structure: {
            std::string name = knownStructureOf(source);
            if (auto* call = dynamic_cast<const CallExpression*>(source))
                if (auto* callee = dynamic_cast<const VariableAccess*>(call->callee.get())) name = callee->name;
            return structureKind(name);
        }
        default: return kText;
    }
}

// The i1 test must come before the general integer one, which would label a truth as an integer
// and sign-extend true to -1. A null value becomes the integer 0.
llvm::Value* LLVMGenerator::toValue(llvm::Value* value, const Expression* source) {
    if (!value) return makeValue(kInteger, builder.getInt64(0));
    if (isValue(value)) return value;
    llvm::Type* type = value->getType();
    llvm::Type* i64 = builder.getInt64Ty();
    if (type->isIntegerTy(1)) return makeValue(kBoolean, builder.CreateZExt(value, i64));
    if (type->isIntegerTy()) return makeValue(kInteger, builder.CreateSExtOrTrunc(value, i64));
    // The bits are carried over, not the number: 1.0 is stored as 0x3FF0000000000000. Narrower
    // decimals are widened first, since the bit cast needs 64 bits on both sides.
    if (type->isFloatingPointTy())
        return makeValue(kDecimal, builder.CreateBitCast(builder.CreateFPExt(value, builder.getDoubleTy()), i64));
    if (type->isPointerTy()) return makeValue(pointerKindOf(value, source), builder.CreatePtrToInt(value, i64));
    return makeValue(kInteger, builder.getInt64(0));
}

// Both readings are computed and the kind selects one. An integer payload 3 gives 3.0; integers
// beyond 2^53 may be rounded.
llvm::Value* LLVMGenerator::valueDecimal(llvm::Value* value) {
    llvm::Value* kind = kindOf(value);
    llvm::Value* payload = payloadOf(value);
    llvm::Value* bits = builder.CreateBitCast(payload, builder.getDoubleTy());
    llvm::Value* whole = builder.CreateSIToFP(payload, builder.getDoubleTy());
    return builder.CreateSelect(builder.CreateICmpEQ(kind, builder.getInt64(kDecimal)), bits, whole, "as_decimal");
}

// Decimals are cut toward zero, saturating beyond the 64-bit range.
llvm::Value* LLVMGenerator::valueInteger(llvm::Value* value) {
    llvm::Value* kind = kindOf(value);
    llvm::Value* payload = payloadOf(value);
    llvm::Value* bits = builder.CreateBitCast(payload, builder.getDoubleTy());
    // The cut is computed whatever the kind, so the payload of an integer is also read as a double
    // here and may be any bit pattern. The saturating form has a defined result for all of them,
    // with NaN giving 0; a plain fptosi would give poison out of range. -2.7 becomes -2.
    llvm::Value* cut =
        builder.CreateIntrinsic(llvm::Intrinsic::fptosi_sat, {builder.getInt64Ty(), builder.getDoubleTy()}, {bits});
    return builder.CreateSelect(builder.CreateICmpEQ(kind, builder.getInt64(kDecimal)), cut, payload, "as_integer");
}

// Zero, a decimal zero (either sign), false and no address are false.
llvm::Value* LLVMGenerator::valueTruth(llvm::Value* value) {
    llvm::Value* kind = kindOf(value);
    llvm::Value* payload = payloadOf(value);
    // Shifting left by one drops the sign bit, so -0.0 (only bit 63 set) tests as zero like 0.0,
    // while NaN stays nonzero and true, as in conditionOf. Other kinds are tested unshifted: the
    // smallest 64-bit integer also has only bit 63 set and must count as true.
    llvm::Value* magnitude = builder.CreateShl(payload, builder.getInt64(1));
    llvm::Value* tested =
        builder.CreateSelect(builder.CreateICmpEQ(kind, builder.getInt64(kDecimal)), magnitude, payload);
    return builder.CreateICmpNE(tested, builder.getInt64(0), "truth");
}

llvm::Value* LLVMGenerator::valueText(llvm::Value* value) {
    return builder.CreateCall(rt.valueText, {kindOf(value), payloadOf(value)}, "text");
}

llvm::Value* LLVMGenerator::valueAddress(llvm::Value* value, int64_t kind, const char* message) {
    // The check takes the failing condition, so this is true when the kind differs. The match is
    // exact: for a structure, the caller passes the number from structureKind. The payload becomes
    // an address only after the check is emitted.
    llvm::Value* wrong = builder.CreateICmpNE(kindOf(value), builder.getInt64(kind));
    emitRuntimeCheck(wrong, "வகை_பிழை", "வகை_சரி", message, "err_kind", "err_kind_msg");
    return builder.CreateIntToPtr(payloadOf(value), builder.getPtrTy());
}

// A pair in memory is two 64-bit words, the kind at the address and the payload 8 bytes on.
// storeValue and the split helper write the same order, so a change to the layout must reach them
// all.
llvm::Value* LLVMGenerator::loadValue(llvm::Value* at) {
    llvm::Type* i64 = builder.getInt64Ty();
    llvm::Value* kind = builder.CreateLoad(i64, at, "elem_kind");
    llvm::Value* payload = builder.CreateLoad(i64, builder.CreateConstGEP1_64(i64, at, 1), "elem_val");
    return makeValue(kind, payload);
}

void LLVMGenerator::storeValue(llvm::Value* value, llvm::Value* at) {
    llvm::Type* i64 = builder.getInt64Ty();
    builder.CreateStore(kindOf(value), at);
    builder.CreateStore(payloadOf(value), builder.CreateConstGEP1_64(i64, at, 1));
}

namespace {

// Decimals are cut toward zero: 2.9 gives 2. Whatever is left is taken for a pointer, so callers
// must rule out aggregates first, as convertForStore does.
llvm::Value* toInteger(llvm::IRBuilder<>& b, llvm::Value* value, llvm::Type* target) {
    llvm::Type* type = value->getType();
    if (type->isIntegerTy()) return b.CreateSExtOrTrunc(value, target);
    if (type->isFloatingPointTy()) return b.CreateFPToSI(value, target);
    return b.CreatePtrToInt(value, target);
}

}  // namespace

// A store never writes a value of another size into a slot: it converts
// between the known types and pairs, or stops with a coded error.
llvm::Value* LLVMGenerator::convertForStore(llvm::Value* value, llvm::Type* slotType, int line,
                                            const Expression* source) {
    llvm::Type* type = value->getType();
    if (type == slotType) return value;
    // The source expression matters only here: it tells which kind an address gets. The value is
    // not a pair at this point, since equal types returned above.
    if (slotType == valueType()) return toValue(value, source);
    if (isValue(value)) {
        if (slotType->isIntegerTy(1)) return conditionOf(value, line);
        // Read at full width first, then fitted to the slot: a decimal 7.9 becomes 7 before any
        // narrowing.
        if (slotType->isIntegerTy()) return builder.CreateSExtOrTrunc(valueInteger(value), slotType);
        if (slotType->isFloatingPointTy()) return builder.CreateFPCast(valueDecimal(value), slotType);
        if (slotType->isPointerTy()) return builder.CreateIntToPtr(payloadOf(value), slotType);
        பிழை("ஸெவோ-303", line, "");
    }
    bool fromScalar = type->isIntegerTy() || type->isFloatingPointTy() || type->isPointerTy();
    if (!fromScalar) பிழை("ஸெவோ-303", line, "");
    if (slotType->isIntegerTy(1)) return conditionOf(value, line);  // the one truth rule
    if (slotType->isIntegerTy()) return toInteger(builder, value, slotType);
    if (slotType->isFloatingPointTy()) {
        if (type->isFloatingPointTy()) return builder.CreateFPCast(value, slotType);
        // Unsigned on purpose: a one-bit true read as signed would be -1.0, not 1.0. It must stay
        // ahead of the general integer path below.
        if (type->isIntegerTy(1)) return builder.CreateUIToFP(value, slotType);
        return builder.CreateSIToFP(toInteger(builder, value, builder.getInt64Ty()), slotType);
    }
    if (slotType->isPointerTy())
        return builder.CreateIntToPtr(toInteger(builder, value, builder.getInt64Ty()), slotType);
    பிழை("ஸெவோ-303", line, "");
}
