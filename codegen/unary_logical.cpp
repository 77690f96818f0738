// Unary operators, the logical words, grouping and the choice expression,
// with the one rule that turns any value into a condition.

#include <cstdint>

#include "codegen/llvm_generator.h"
#include "codegen/value_model.h"

// The pair goes first because its struct type fits none of the plain tests below. A truth passes
// through unchanged, and a number is compared with zero: 0 is false, -3 is true. A pointer is
// judged by its address alone; what it points at is not read.
llvm::Value* LLVMGenerator::conditionOf(llvm::Value* value, int line) {
    if (isValue(value)) return valueTruth(value);
    llvm::Type* type = value->getType();
    if (type->isIntegerTy(1)) return value;
    // NaN is not zero, so it counts as true.
    if (type->isFloatingPointTy()) return builder.CreateFCmpUNE(value, llvm::ConstantFP::get(type, 0.0));
    if (type->isIntegerTy() || type->isPointerTy())
        return builder.CreateICmpNE(value, llvm::Constant::getNullValue(type));
    பிழை("ஸெவோ-303", line, "");
}

// Pairs are handled before plain types, since a pair is neither an integer nor a floating type and
// would end in the coded error further down. A pair's kind is known only at run time, so its cases
// choose between results with a select, while the plain cases choose here, from the LLVM type.
llvm::Value* LLVMGenerator::visitUnaryExpression(const UnaryExpression* unary) {
    llvm::Value* operand = visitExpression(unary->operand.get());
    if (!operand) return nullptr;
    const NodeToken& op = unary->op;
    llvm::Type* type = operand->getType();
    if (op.value == "இல்லை") {
        // A truth needs only its one bit flipped. Anything else goes through conditionOf first, so
        // the result has type i1 either way: 5 becomes true, then false.
        if (type->isIntegerTy(1)) return builder.CreateXor(operand, builder.getInt1(true), "nottmp");
        llvm::Value* truth = conditionOf(operand, unary->line);
        return builder.CreateXor(truth, builder.getInt1(true), "boolcast");
    }
    if (isValue(operand) && (op.type == TokenType::UNARY_MINUS || op.value == "கழி")) {
        // Both negations are computed and the kind picks one. A decimal's payload holds the bits
        // of a double, so flipping bit 63 changes just its sign: 2.5 becomes -2.5, and 0.0 becomes
        // -0.0. The other payloads are subtracted from 0, and the pair keeps its kind.
        llvm::Value* payload = payloadOf(operand);
        llvm::Value* decimal = builder.CreateICmpEQ(kindOf(operand), builder.getInt64(valuemodel::kDecimal));
        llvm::Value* flipped = builder.CreateXor(payload, builder.getInt64(INT64_MIN));
        llvm::Value* negated = builder.CreateSub(builder.getInt64(0), payload);
        return makeValue(kindOf(operand), builder.CreateSelect(decimal, flipped, negated, "negtmp"));
    }
    if (isValue(operand) && (op.value == "எதிர்இருமை" || op.type == TokenType::BITWISE_NOT))
        return builder.CreateNot(valueInteger(operand), "bitwisenot");
    if (op.type == TokenType::UNARY_MINUS || op.value == "கழி") {
        // A true sign flip, not 0 - x, which would turn 0.0 into 0.0 where this gives -0.0.
        if (type->isFloatingPointTy()) return builder.CreateFNeg(operand, "negtmp");
        if (!type->isIntegerTy()) பிழை("ஸெவோ-303", unary->line, "");
        return builder.CreateSub(llvm::ConstantInt::get(type, 0), operand, "negtmp");
    }
    if (op.type == TokenType::UNARY_PLUS) return operand;
    if (op.value == "எதிர்இருமை" || op.type == TokenType::BITWISE_NOT) {
        if (!type->isIntegerTy()) பிழை("ஸெவோ-303", unary->line, "");
        // Flipping all bits of x gives -x - 1, so 5 becomes -6. The width of the operand is kept.
        return builder.CreateXor(operand, llvm::Constant::getAllOnesValue(type), "bitwisenot");
    }
    return operand;  // the type-name word leaves its operand as it is
}

// Both sides always run: the right side's effects happen whatever the left.
llvm::Value* LLVMGenerator::visitLogicalExpression(const LogicalExpression* logical) {
    llvm::Value* left = visitExpression(logical->left.get());
    llvm::Value* right = visitExpression(logical->right.get());
    if (!left || !right) return nullptr;
    const std::string& word = logical->op.value;
    if (word != "மற்றும்" && word != "அல்லது") return nullptr;
    // Both sides are i1 after this, so the bitwise and/or below gives the logical answer even for
    // numbers: 2 and 1 share no bit, yet both count as true. No branch is emitted, so no PHI is
    // needed.
    left = conditionOf(left, logical->line);
    right = conditionOf(right, logical->line);
    return word == "மற்றும்" ? builder.CreateAnd(left, right, "andtmp") : builder.CreateOr(left, right, "ortmp");
}

llvm::Value* LLVMGenerator::visitGroupingExpression(const GroupingExpression* grouping) {
    return visitExpression(grouping->inner.get());
}

namespace {

// Same needs no conversion, Integers meet as i64, Decimals as double, and Values as pairs. The
// ternary's finish step must handle each case so that both sides end with one type.
enum class Meeting { Same, Integers, Decimals, Values };

// How the values of the two branches meet in one type.
Meeting meetingOf(llvm::Type* a, llvm::Type* b) {
    if (a == b) return Meeting::Same;
    auto number = [](llvm::Type* t) { return t->isIntegerTy() || t->isFloatingPointTy(); };
    if (a->isIntegerTy() && b->isIntegerTy()) return Meeting::Integers;
    // Two integers were settled above, so at least one side is a decimal here: 1 beside 2.5
    // becomes 1.0.
    if (number(a) && number(b)) return Meeting::Decimals;
    // Anything else: both become values that carry their kind.
    return Meeting::Values;
}

}  // namespace

// Only the chosen branch runs. Branch values of different kinds are brought
// to one type at the end of their own branch: integers to 64 bits, a number
// beside a decimal to a decimal, a text beside a word to a word.
llvm::Value* LLVMGenerator::visitTernaryExpression(const TernaryExpression* ternary) {
    llvm::Value* condition = visitExpression(ternary->condition.get());
    if (!condition) return nullptr;
    condition = conditionOf(condition, ternary->line);
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* thenBlock = llvm::BasicBlock::Create(context, "தென்_கிளை", function);
    // Left out of the function until its turn, as is the merge block, so that blocks opened by
    // nested expressions come before it in the listing.
    auto* elseBlock = llvm::BasicBlock::Create(context, "எல்ஸ்_கிளை");
    auto* merge = llvm::BasicBlock::Create(context, "இணைவு_கிளை");
    builder.CreateCondBr(condition, thenBlock, elseBlock);

    builder.SetInsertPoint(thenBlock);
    llvm::Value* thenValue = visitExpression(ternary->thenValue.get());
    if (!thenValue) thenValue = builder.getInt64(0);
    // Visiting the branch may open further blocks, as a nested choice does. The PHI must name the
    // block that really jumps to the merge, which is where the builder stands now, not thenBlock.
    llvm::BasicBlock* thenEnd = builder.GetInsertBlock();

    elseBlock->insertInto(function);
    builder.SetInsertPoint(elseBlock);
    llvm::Value* elseValue = visitExpression(ternary->elseValue.get());
    if (!elseValue) elseValue = builder.getInt64(0);
    llvm::BasicBlock* elseEnd = builder.GetInsertBlock();

    Meeting meeting = meetingOf(thenValue->getType(), elseValue->getType());
    // The common type is known only once both branches are emitted, so each one is left without
    // its closing jump and finished here. The conversion must sit in the branch's own end block,
    // before the jump: the PHI can only take values available there.
    auto finish = [&](llvm::BasicBlock* end, llvm::Value* value, const Expression* source) {
        builder.SetInsertPoint(end);
        llvm::Type* type = value->getType();
        if (meeting == Meeting::Values)
            value = toValue(value, source);
        else if (meeting == Meeting::Integers)
            value = builder.CreateSExtOrTrunc(value, builder.getInt64Ty());
        else if (meeting == Meeting::Decimals)
            value = type->isFloatingPointTy() ? builder.CreateFPCast(value, builder.getDoubleTy())
                                              : builder.CreateSIToFP(value, builder.getDoubleTy());
        builder.CreateBr(merge);
        return value;
    };
    thenValue = finish(thenEnd, thenValue, ternary->thenValue.get());
    elseValue = finish(elseEnd, elseValue, ternary->elseValue.get());

    merge->insertInto(function);
    builder.SetInsertPoint(merge);
    llvm::PHINode* result = builder.CreatePHI(thenValue->getType(), 2, "தெர்னரி_முடிவு");
    result->addIncoming(thenValue, thenEnd);
    result->addIncoming(elseValue, elseEnd);
    return result;
}
