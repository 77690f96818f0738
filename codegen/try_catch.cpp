// The try statement. Generated code has no exceptions: a run-time check made
// while a try block of the same function is being lowered jumps to its catch
// block with the message in the catch variable. The decision is taken here,
// at generation time, through the stack of open try blocks.

#include "codegen/llvm_generator.h"

void LLVMGenerator::visitTryCatchStatement(const TryCatchStatement* statement) {
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    const std::string& name = statement->errorName;
    llvm::AllocaInst* errorVar = createEntryBlockAlloca(function, name, builder.getPtrTy());
    // Stored on every pass, so a loop starts each try with no message.
    builder.CreateStore(builder.CreateGlobalString("", "empty_err", 0, module.get()), errorVar);
    namedValues[name] = errorVar;
    variableTypes[name] = VarType::Text;

    auto* tryBlock = llvm::BasicBlock::Create(context, "try_block", function);
    auto* catchBlock = llvm::BasicBlock::Create(context, "catch_block", function);
    auto* after = llvm::BasicBlock::Create(context, "after_try_catch", function);
    builder.CreateBr(tryBlock);
    builder.SetInsertPoint(tryBlock);

    g_tryCatchStack.push_back({catchBlock, errorVar});
    if (statement->tryBlock)
        for (const auto& inner : statement->tryBlock->statements) visitStatement(inner.get());
    g_tryCatchStack.pop_back();
    if (blockIsOpen()) builder.CreateBr(after);

    // A failed check in here belongs to the next enclosing try, if any.
    builder.SetInsertPoint(catchBlock);
    if (statement->catchBlock)
        for (const auto& inner : statement->catchBlock->statements) visitStatement(inner.get());
    if (blockIsOpen()) builder.CreateBr(after);
    builder.SetInsertPoint(after);
}
