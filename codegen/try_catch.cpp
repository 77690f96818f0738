// The try statement. A run-time check lowered inside a try block of the same
// function jumps straight to its catch block. Any other run-time error (in a
// function, method or lambda called from the block, however deep) reaches it
// through the handler chain of the native runtime (runtime/native/
// error_handlers.h): the block's record is entered before it runs and left on
// every way out, and _setjmp brings control back when an error jumps to it.
// Web modules keep the first rule only.

#include <llvm/Analysis/ValueTracking.h>
#include <llvm/IR/InstIterator.h>

#include "codegen/llvm_generator.h"
#include "runtime/native/error_handlers.h"

namespace {

// The slots a block stores into, directly or through an element address.
void collectStoredSlots(llvm::BasicBlock& block, std::set<llvm::AllocaInst*>& slots) {
    for (llvm::Instruction& instruction : block)
        if (auto* store = llvm::dyn_cast<llvm::StoreInst>(&instruction))
            if (auto* slot = llvm::dyn_cast<llvm::AllocaInst>(llvm::getUnderlyingObject(store->getPointerOperand())))
                slots.insert(slot);
}

}  // namespace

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
    llvm::Value* handler = nullptr;
    if (!target->nativeRuntime) {
        builder.CreateBr(tryBlock);
    } else {
        auto* record = llvm::ArrayType::get(builder.getInt8Ty(), ZELVO_HANDLER_BYTES);
        llvm::AllocaInst* slot = createEntryBlockAlloca(function, "try_handler", record);
        slot->setAlignment(llvm::Align(16));
        handler = slot;
        builder.CreateCall(rt.tryEnter, {handler});
        llvm::Value* saveArea = builder.CreateConstInBoundsGEP1_64(builder.getInt8Ty(), handler,
                                                                   ZELVO_HANDLER_CONTEXT_OFFSET, "try_context");
        llvm::CallInst* saved = builder.CreateCall(rt.setjmp, {saveArea}, "try_saved");
        saved->addFnAttr(llvm::Attribute::ReturnsTwice);
        // Back here from an error below: the runtime has left the record already.
        auto* caught = llvm::BasicBlock::Create(context, "பிழை_திரும்பல்", function);
        builder.CreateCondBr(builder.CreateICmpEQ(saved, builder.getInt32(0)), tryBlock, caught);
        builder.SetInsertPoint(caught);
        llvm::Value* message = builder.CreateLoad(
            builder.getPtrTy(),
            builder.CreateConstInBoundsGEP1_64(builder.getInt8Ty(), handler, ZELVO_HANDLER_MESSAGE_OFFSET),
            "caught_message");
        builder.CreateStore(message, errorVar);
        builder.CreateBr(catchBlock);
    }
    llvm::BasicBlock* lastBefore = &function->back();
    builder.SetInsertPoint(tryBlock);

    g_tryCatchStack.push_back({catchBlock, errorVar, handler, loopStack.size()});
    if (statement->tryBlock)
        for (const auto& inner : statement->tryBlock->statements) visitStatement(inner.get());
    g_tryCatchStack.pop_back();
    if (blockIsOpen()) {
        if (handler) builder.CreateCall(rt.tryLeave, {handler});
        builder.CreateBr(after);
    }
    if (handler) {
        collectStoredSlots(*tryBlock, triedSlots);
        for (auto it = std::next(lastBefore->getIterator()); it != function->end(); ++it)
            collectStoredSlots(*it, triedSlots);
    }

    // A failed check in here belongs to the next enclosing try, if any.
    builder.SetInsertPoint(catchBlock);
    if (statement->catchBlock)
        for (const auto& inner : statement->catchBlock->statements) visitStatement(inner.get());
    if (blockIsOpen()) builder.CreateBr(after);
    builder.SetInsertPoint(after);
}

// Records are nested in the order they were entered, so leaving the
// outermost of them leaves them all.
void LLVMGenerator::leaveTriesFrom(std::size_t loopDepth) {
    for (const TryCatchEntry& entry : g_tryCatchStack) {
        if (entry.loopDepth < loopDepth) continue;
        if (entry.handler) builder.CreateCall(rt.tryLeave, {entry.handler});
        return;
    }
}

// After _setjmp returns a second time, only memory holds what the try block
// wrote before the error; a value kept in a register would be the one from
// before the block.
void LLVMGenerator::keepTriedSlotsInMemory() {
    if (triedSlots.empty()) return;
    for (llvm::Function& function : *module)
        for (llvm::Instruction& instruction : llvm::instructions(function)) {
            if (auto* load = llvm::dyn_cast<llvm::LoadInst>(&instruction)) {
                auto* slot = llvm::dyn_cast<llvm::AllocaInst>(llvm::getUnderlyingObject(load->getPointerOperand()));
                if (slot && triedSlots.count(slot)) load->setVolatile(true);
            } else if (auto* store = llvm::dyn_cast<llvm::StoreInst>(&instruction)) {
                auto* slot = llvm::dyn_cast<llvm::AllocaInst>(llvm::getUnderlyingObject(store->getPointerOperand()));
                if (slot && triedSlots.count(slot)) store->setVolatile(true);
            }
        }
}
