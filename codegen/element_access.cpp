// Reading and writing single elements: list positions checked against the
// count (a position outside 0 … count − 1 is the run-time error 305), map
// keys found by text. Whether a container is a list or a map comes from a
// text key or the recorded kind when the program tells, else from the
// block's tag at run time.

#include "codegen/list_blocks.h"
#include "codegen/llvm_generator.h"

namespace {

using namespace listblocks;

}  // namespace

llvm::Value* LLVMGenerator::indexWord(llvm::Value* index) {
    return convertForStore(index, builder.getInt64Ty(), 0);
}

llvm::Value* LLVMGenerator::readListElement(llvm::Value* list, llvm::Value* index) {
    llvm::Type* i64 = builder.getInt64Ty();
    llvm::Value* count = builder.CreateLoad(i64, list, "list_len");
    llvm::Value* outside = builder.CreateOr(builder.CreateICmpSLT(index, builder.getInt64(0), "idx_neg"),
                                            builder.CreateICmpSGE(index, count, "idx_ge"), "idx_oob");
    emitRuntimeCheck(outside, "எல்லை_மீறிய_பிழை", "சரியான_குறியீடு", kOutOfRange, "err_oob", "err_oob_msg");
    llvm::Value* at = builder.CreateGEP(i64, list, builder.CreateAdd(index, builder.getInt64(1), "elem_offset"),
                                        "elem_ptr");
    return builder.CreateLoad(i64, at, "elem_val");
}

void LLVMGenerator::writeListElement(llvm::Value* list, llvm::Value* index, llvm::Value* word) {
    llvm::Type* i64 = builder.getInt64Ty();
    llvm::Value* count = builder.CreateLoad(i64, list, "list_len");
    llvm::Value* outside = builder.CreateOr(builder.CreateICmpSLT(index, builder.getInt64(0), "idx_neg"),
                                            builder.CreateICmpSGE(index, count, "idx_ge"), "idx_oob");
    emitRuntimeCheck(outside, "எல்லை_மீறிய_பிழை", "சரியான_குறியீடு", kOutOfRange, "err_oob", "err_oob_msg");
    builder.CreateStore(word, builder.CreateGEP(i64, list, builder.CreateAdd(index, builder.getInt64(1))));
}

// A key that is a word (read from a list, say) counts only when it reads as
// a text; any other key is simply missing, so the lookup gives 0.
llvm::Value* LLVMGenerator::readMapValue(llvm::Value* map, llvm::Value* key) {
    llvm::Type* i64 = builder.getInt64Ty();
    llvm::Value* text = key;
    if (!key->getType()->isPointerTy()) {
        llvm::Value* word = indexWord(key);
        llvm::Value* isText = builder.CreateICmpEQ(wordKindOf(word), builder.getInt64(kWordText));
        text = builder.CreateSelect(isText, builder.CreateIntToPtr(word, builder.getPtrTy()),
                                    llvm::ConstantPointerNull::get(builder.getPtrTy()));
    }
    llvm::Value* pair = builder.CreateCall(module->getFunction(kMapFind), {map, text}, "map_pair");
    llvm::Value* found = builder.CreateICmpSGE(pair, builder.getInt64(0));
    // A missing key reads the count word, which is always there, and drops it.
    llvm::Value* at = builder.CreateSelect(found, builder.CreateAdd(builder.CreateMul(pair, builder.getInt64(2)),
                                                                    builder.getInt64(2)),
                                           builder.getInt64(0));
    llvm::Value* value = builder.CreateLoad(i64, builder.CreateGEP(i64, map, at));
    return builder.CreateSelect(found, value, builder.getInt64(0), "map_res");
}

llvm::Value* LLVMGenerator::writeMapValue(llvm::Value* map, llvm::Value* key, llvm::Value* word) {
    llvm::Type* i64 = builder.getInt64Ty();
    llvm::Value* text;
    if (key->getType()->isPointerTy()) {
        emitRuntimeCheck(builder.CreateIsNull(key), "சாவி_பிழை", "சாவி_சரி", kKeyNotText, "err_key", "err_key_msg");
        text = key;
    } else {
        llvm::Value* keyWord = indexWord(key);
        llvm::Value* notText = builder.CreateICmpNE(wordKindOf(keyWord), builder.getInt64(kWordText));
        emitRuntimeCheck(notText, "சாவி_பிழை", "சாவி_சரி", kKeyNotText, "err_key", "err_key_msg");
        text = builder.CreateIntToPtr(keyWord, builder.getPtrTy());
    }
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* match = llvm::BasicBlock::Create(context, "map_set_match", function);
    auto* append = llvm::BasicBlock::Create(context, "map_set_append", function);
    auto* after = llvm::BasicBlock::Create(context, "map_set_after", function);
    llvm::Value* pair = builder.CreateCall(module->getFunction(kMapFind), {map, text}, "map_pair");
    builder.CreateCondBr(builder.CreateICmpSGE(pair, builder.getInt64(0)), match, append);

    builder.SetInsertPoint(match);
    llvm::Value* valueAt = builder.CreateAdd(builder.CreateMul(pair, builder.getInt64(2)), builder.getInt64(2));
    builder.CreateStore(word, builder.CreateGEP(i64, map, valueAt));
    builder.CreateBr(after);

    builder.SetInsertPoint(append);
    llvm::Value* count = builder.CreateLoad(i64, map, "map_cnt");
    llvm::Value* used = builder.CreateMul(builder.CreateAdd(count, builder.getInt64(1)), builder.getInt64(2));
    llvm::Value* grown = builder.CreateCall(module->getFunction(kBlockReserve), {map, used}, "map_now");
    builder.CreateStore(builder.CreatePtrToInt(text, i64),
                        builder.CreateGEP(i64, grown, builder.CreateSub(used, builder.getInt64(1))));
    builder.CreateStore(word, builder.CreateGEP(i64, grown, used));
    builder.CreateStore(builder.CreateAdd(count, builder.getInt64(1)), grown);
    builder.CreateBr(after);

    builder.SetInsertPoint(after);
    llvm::PHINode* now = builder.CreatePHI(builder.getPtrTy(), 2, "map_after_set");
    now->addIncoming(map, match);
    now->addIncoming(grown, append);
    return now;
}

llvm::Value* LLVMGenerator::visitIndexExpression(const IndexExpression* index) {
    llvm::Value* object = visitExpression(index->object.get());
    if (!object) return nullptr;
    llvm::Value* key = visitExpression(index->index.get());
    if (!key) return nullptr;
    llvm::Value* address = collectionAddress(object, index->object.get(), index->line);
    HeldKind held = heldKindOf(index->object.get());
    if (key->getType()->isPointerTy() || held == HeldKind::Map) {
        requireBlock(address, index->object.get(), kWordMap);
        return readMapValue(address, key);
    }
    if (held == HeldKind::List) {
        requireBlock(address, index->object.get(), kWordList);
        return readListElement(address, indexWord(key));
    }

    llvm::Value* kind = wordKindOf(address);
    requireCollection(kind);
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* asList = llvm::BasicBlock::Create(context, "index_list", function);
    auto* asMap = llvm::BasicBlock::Create(context, "index_map", function);
    auto* done = llvm::BasicBlock::Create(context, "index_done", function);
    llvm::AllocaInst* result = createEntryBlockAlloca(function, "index_res", builder.getInt64Ty());
    builder.CreateCondBr(builder.CreateICmpEQ(kind, builder.getInt64(kWordList)), asList, asMap);

    builder.SetInsertPoint(asList);
    builder.CreateStore(readListElement(address, indexWord(key)), result);
    builder.CreateBr(done);

    builder.SetInsertPoint(asMap);
    builder.CreateStore(readMapValue(address, key), result);
    builder.CreateBr(done);

    builder.SetInsertPoint(done);
    return builder.CreateLoad(builder.getInt64Ty(), result, "index_val");
}

void LLVMGenerator::storeIndexed(const Expression* container, llvm::Value* containerValue, llvm::Value* key,
                                 llvm::Value* word, int line) {
    llvm::Value* address = collectionAddress(containerValue, container, line);
    HeldKind held = heldKindOf(container);
    if (key->getType()->isPointerTy() || held == HeldKind::Map) {
        requireBlock(address, container, kWordMap);
        storeBack(container, address, writeMapValue(address, key, word));
        return;
    }
    if (held == HeldKind::List) {
        requireBlock(address, container, kWordList);
        writeListElement(address, indexWord(key), word);
        return;
    }

    llvm::Value* kind = wordKindOf(address);
    requireCollection(kind);
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* asList = llvm::BasicBlock::Create(context, "set_list", function);
    auto* asMap = llvm::BasicBlock::Create(context, "set_map", function);
    auto* done = llvm::BasicBlock::Create(context, "set_done", function);
    builder.CreateCondBr(builder.CreateICmpEQ(kind, builder.getInt64(kWordList)), asList, asMap);

    builder.SetInsertPoint(asList);
    writeListElement(address, indexWord(key), word);
    builder.CreateBr(done);

    builder.SetInsertPoint(asMap);
    storeBack(container, address, writeMapValue(address, key, word));
    builder.CreateBr(done);

    builder.SetInsertPoint(done);
}
