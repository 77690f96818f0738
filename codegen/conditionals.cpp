// The conditional statement: a then branch, an else branch that is a block,
// another conditional (else-if) or nothing, and the block where both meet.

#include "codegen/llvm_generator.h"
#include "codegen/node_lines.h"

void LLVMGenerator::visitIfStatement(const IfStatement* statement) {
    llvm::Value* condition = visitExpression(statement->condition.get());
    if (!condition) return;
    condition = conditionOf(condition, reportLineOf(statement));
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* thenBlock = llvm::BasicBlock::Create(context, "எனில்_கிளை", function);
    auto* elseBlock = llvm::BasicBlock::Create(context, "இல்லையெனில்_கிளை");
    auto* end = llvm::BasicBlock::Create(context, "முடிவு_கிளை");
    builder.CreateCondBr(condition, thenBlock, elseBlock);

    builder.SetInsertPoint(thenBlock);
    visitStatement(statement->thenBranch.get());
    if (blockIsOpen()) builder.CreateBr(end);

    elseBlock->insertInto(function);
    builder.SetInsertPoint(elseBlock);
    if (statement->elseBranch) visitStatement(statement->elseBranch.get());
    if (blockIsOpen()) builder.CreateBr(end);

    end->insertInto(function);
    builder.SetInsertPoint(end);
}
