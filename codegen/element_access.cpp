// Reading and writing single elements: list positions checked against the
// count (a position outside 0 … count − 1 is the run-time error 305), map
// keys found by text. Whether a container is a list or a map comes from a
// text key or the compile-time kind when the program tells, else from the
// kind the value carries. A list holds its elements in one of its forms
// (value_kinds.h): generated code reads and writes single elements only
// through loadListElement and storeListElement. Map values are pairs.

#include "codegen/list_blocks.h"
#include "codegen/llvm_generator.h"

namespace {

using namespace listblocks;
using namespace valuemodel;

}  // namespace

// The address is loaded anew at each call because the storage can be replaced while the block
// stays where it is. Do not keep a result across anything that may append or change the list's
// form.
llvm::Value* LLVMGenerator::elementStorage(llvm::Value* block) {
    return headerAccess(builder.CreateLoad(
        builder.getPtrTy(), builder.CreateConstGEP1_64(builder.getInt64Ty(), block, kElementsWord), "elements"));
}

// A tagged value is read as an integer at run time, while a native number is converted by its
// type. Either way the result is an i64, which the position check and the address arithmetic need.
llvm::Value* LLVMGenerator::indexWord(llvm::Value* index) {
    if (isValue(index)) return valueInteger(index);
    return convertForStore(index, builder.getInt64Ty(), 0);
}

namespace {

// True when the position is outside. Both comparisons are signed: with a count of 3, positions -1
// and 3 are outside and 0 to 2 are inside; with a count of 0 every position is outside. The count
// is the block's first word.
llvm::Value* outsideList(llvm::IRBuilder<>& b, llvm::Value* list, llvm::Value* index) {
    llvm::Value* count = headerAccess(b.CreateLoad(b.getInt64Ty(), list, "list_len"));
    return b.CreateOr(b.CreateICmpSLT(index, b.getInt64(0), "idx_neg"), b.CreateICmpSGE(index, count, "idx_ge"),
                      "idx_oob");
}

}  // namespace

// A pair's kind is in the storage, a payload list's in its form word.
llvm::Value* LLVMGenerator::loadListElement(llvm::Value* list, llvm::Value* index) {
    // No position is checked here. readListElement checks first, and lowerCollectionLoop bounds
    // the index by the count it has read; any other caller must do one or the other.
    llvm::Type* i64 = builder.getInt64Ty();
    llvm::Value* form = headerAccess(builder.CreateLoad(i64, builder.CreateConstGEP1_64(i64, list, ZV_FORM_WORD), "form"));
    llvm::Value* storage = elementStorage(list);
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* asPayload = llvm::BasicBlock::Create(context, "elem_read_payload", function);
    auto* asPair = llvm::BasicBlock::Create(context, "elem_read_pair", function);
    auto* done = llvm::BasicBlock::Create(context, "elem_read", function);
    builder.CreateCondBr(builder.CreateICmpEQ(form, builder.getInt64(ZV_FORM_PAIRS)), asPair, asPayload);

    builder.SetInsertPoint(asPayload);
    llvm::Value* payload = elementAccess(builder.CreateLoad(i64, builder.CreateGEP(i64, storage, index), "elem_val"));
    // The form is the kind plus 1, so a form of 4 means that each element is of kind 3. The kind
    // is worked out once from the header, as this storage holds one payload word per element and
    // no kinds.
    llvm::Value* heldKind = builder.CreateSub(form, builder.getInt64(1));
    builder.CreateBr(done);

    builder.SetInsertPoint(asPair);
    // Element i starts at word i times kElementWords, with its kind first and its payload in the
    // word after it.
    llvm::Value* pairAt = builder.CreateGEP(i64, storage, builder.CreateMul(index, builder.getInt64(kElementWords)));
    llvm::Value* pairKind = elementAccess(builder.CreateLoad(i64, pairAt, "elem_kind"));
    llvm::Value* pairPayload =
        elementAccess(builder.CreateLoad(i64, builder.CreateConstGEP1_64(i64, pairAt, 1), "elem_val"));
    builder.CreateBr(done);

    builder.SetInsertPoint(done);
    // Both phis must stand first in the block, ahead of what makeValue emits. They name asPayload
    // and asPair as the blocks control comes from, so a step that opened a further block in either
    // branch would have to change the names here too.
    llvm::PHINode* kind = builder.CreatePHI(i64, 2, "elem_kind");
    kind->addIncoming(heldKind, asPayload);
    kind->addIncoming(pairKind, asPair);
    llvm::PHINode* value = builder.CreatePHI(i64, 2, "elem_val");
    value->addIncoming(payload, asPayload);
    value->addIncoming(pairPayload, asPair);
    return makeValue(kind, value);
}

// Answers only for a plain variable, with or without parentheses around it. Auto means that
// nothing is proven, and the caller must then use the general path, which tests the form at run
// time.
VarType LLVMGenerator::provenElementKind(const Expression* container) const {
    while (auto* group = dynamic_cast<const GroupingExpression*>(container)) container = group->inner.get();
    auto* access = dynamic_cast<const VariableAccess*>(container);
    if (!access) return VarType::Auto;
    auto found = listElementKinds.find(access->name);
    return found == listElementKinds.end() ? VarType::Auto : found->second;
}

// Reads one word per element without testing the form, so it is right only for a list whose
// element kind is proven and whose position has been checked. The result is a native double, i1 or
// i64, not a tagged value.
llvm::Value* LLVMGenerator::loadPayloadElement(llvm::Value* list, llvm::Value* index, VarType kind) {
    llvm::Value* payload = elementAccess(
        builder.CreateLoad(builder.getInt64Ty(), builder.CreateGEP(builder.getInt64Ty(), elementStorage(list), index),
                           "elem_val"));
    // The word holds the double's bits, not a number to convert: 1.5 is stored as the integer
    // 4609434218613702656, and a conversion would give that huge number instead.
    if (kind == VarType::Decimal) return builder.CreateBitCast(payload, builder.getDoubleTy());
    if (kind == VarType::Boolean) return builder.CreateICmpNE(payload, builder.getInt64(0));
    return payload;
}

// The value is of the list's kind (its pair's kind test folds away); read
// as that kind all the same, so that no other payload can ever land here.
void LLVMGenerator::storePayloadElement(llvm::Value* list, llvm::Value* index, llvm::Value* value, VarType kind) {
    // A tagged value is read as the list's kind, and a native one is converted to that kind's
    // type, so both leave here in the same form.
    if (isValue(value))
        value = kind == VarType::Decimal   ? valueDecimal(value)
                : kind == VarType::Boolean ? valueTruth(value)
                                           : valueInteger(value);
    else
        value = convertForStore(value, getLLVMType(kind), 0);
    // Going through a tagged value packs a double or a truth value into one word, the reverse of
    // loadPayloadElement. The form word is neither read nor changed.
    elementAccess(builder.CreateStore(payloadOf(toValue(value)),
                                      builder.CreateGEP(builder.getInt64Ty(), elementStorage(list), index)));
}

// An element of another kind than a payload list holds turns the list into pairs first.
void LLVMGenerator::storeListElement(llvm::Value* list, llvm::Value* index, llvm::Value* value) {
    // Three paths: a payload list of the value's own kind takes one word, a list of pairs takes
    // kind and payload, and a payload list of another kind is converted and then goes on as pairs.
    // The position must have been checked by the caller.
    llvm::Type* i64 = builder.getInt64Ty();
    value = toValue(value);
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* asPayload = llvm::BasicBlock::Create(context, "elem_payload", function);
    auto* other = llvm::BasicBlock::Create(context, "elem_other", function);
    auto* toPairs = llvm::BasicBlock::Create(context, "elem_to_pairs", function);
    auto* asPair = llvm::BasicBlock::Create(context, "elem_pair", function);
    auto* done = llvm::BasicBlock::Create(context, "elem_stored", function);
    llvm::Value* form = headerAccess(builder.CreateLoad(i64, builder.CreateConstGEP1_64(i64, list, ZV_FORM_WORD), "form"));
    llvm::Value* isPairs = builder.CreateICmpEQ(form, builder.getInt64(ZV_FORM_PAIRS));
    // A payload form is its kind plus 1, and no kind is -1: one comparison
    // tells a payload list that takes this value.
    llvm::Value* same = builder.CreateICmpEQ(form, builder.CreateAdd(kindOf(value), builder.getInt64(1)));
    builder.CreateCondBr(same, asPayload, other, likely(builder));

    builder.SetInsertPoint(asPayload);
    elementAccess(builder.CreateStore(payloadOf(value), builder.CreateGEP(i64, elementStorage(list), index)));
    builder.CreateBr(done);

    builder.SetInsertPoint(other);
    builder.CreateCondBr(isPairs, asPair, toPairs);

    builder.SetInsertPoint(toPairs);
    // The conversion works on the same block, so the list's address stays valid for whoever holds
    // it. From here on the list keeps a kind with each element.
    builder.CreateCall(rt.listToPairs, {list});
    builder.CreateBr(asPair);

    builder.SetInsertPoint(asPair);
    // The storage is loaded in this block, not before the branches, because the conversion may
    // have replaced it.
    llvm::Value* at = builder.CreateGEP(i64, elementStorage(list), builder.CreateMul(index, builder.getInt64(kElementWords)));
    elementAccess(builder.CreateStore(kindOf(value), at));
    elementAccess(builder.CreateStore(payloadOf(value), builder.CreateConstGEP1_64(i64, at, 1)));
    builder.CreateBr(done);

    builder.SetInsertPoint(done);
}

// The condition handed over is the failing one. What the caller emits next stands on the path
// where the position was inside, so the check has to come directly before the access, with nothing
// between them that could change the count.
void LLVMGenerator::checkListPosition(llvm::Value* list, llvm::Value* index) {
    emitRuntimeCheck(outsideList(builder, list, index), "எல்லை_மீறிய_பிழை", "சரியான_குறியீடு", kOutOfRange, "err_oob",
                     "err_oob_msg");
}

llvm::Value* LLVMGenerator::readListElement(llvm::Value* list, llvm::Value* index) {
    checkListPosition(list, index);
    return loadListElement(list, index);
}

void LLVMGenerator::writeListElement(llvm::Value* list, llvm::Value* index, llvm::Value* value) {
    checkListPosition(list, index);
    storeListElement(list, index, value);
}

// Null means that the key is not a text. A native number is known to be none while generating; a
// tagged value is decided at run time. readMapValue takes null as a missing key, whereas
// writeMapValue stops with kKeyNotText.
llvm::Value* LLVMGenerator::keyText(llvm::Value* key) {
    llvm::Type* ptr = builder.getPtrTy();
    if (key->getType()->isPointerTy()) return key;
    if (!isValue(key)) return llvm::ConstantPointerNull::get(builder.getPtrTy());
    // The payload is turned into an address even when it is a number. That reads no memory, and
    // the select then discards it, so no branch is needed.
    llvm::Value* isText = builder.CreateICmpEQ(kindOf(key), builder.getInt64(kText));
    return builder.CreateSelect(isText, builder.CreateIntToPtr(payloadOf(key), ptr),
                                llvm::ConstantPointerNull::get(builder.getPtrTy()), "key_text");
}

// A key that is no text is simply missing, so the lookup gives 0.
llvm::Value* LLVMGenerator::readMapValue(llvm::Value* map, llvm::Value* key) {
    llvm::Value* pair = findMapPair(map, keyText(key));
    // A pair number below 0 means that the key was not found. Otherwise the value follows the key:
    // with three words a pair, pair 2 has its key at word 6 and its value from word 7, hence the
    // multiplication and the 1 added.
    llvm::Value* found = builder.CreateICmpSGE(pair, builder.getInt64(0));
    // A missing key reads the count word and the room after it, which every header has.
    llvm::Value* at = builder.CreateSelect(
        found, builder.CreateGEP(builder.getInt64Ty(), elementStorage(map),
                                 builder.CreateAdd(builder.CreateMul(pair, builder.getInt64(kPairWords)), builder.getInt64(1))),
        map);
    llvm::Value* stored = loadValue(at);
    // The load above runs in both cases, so what it took from the header for a missing key is
    // thrown away here. The result is then the integer 0, which a caller cannot tell from a stored
    // 0.
    llvm::Value* kind = builder.CreateSelect(found, kindOf(stored), builder.getInt64(kInteger));
    llvm::Value* payload = builder.CreateSelect(found, payloadOf(stored), builder.getInt64(0));
    return makeValue(kind, payload);
}

void LLVMGenerator::writeMapValue(llvm::Value* map, llvm::Value* key, llvm::Value* value) {
    llvm::Type* i64 = builder.getInt64Ty();
    llvm::Value* text = keyText(key);
    // The key is checked before anything is written, so a refused key leaves the map as it was.
    emitRuntimeCheck(builder.CreateIsNull(text), "சாவி_பிழை", "சாவி_சரி", kKeyNotText, "err_key", "err_key_msg");
    value = toValue(value);
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* match = llvm::BasicBlock::Create(context, "map_set_match", function);
    auto* append = llvm::BasicBlock::Create(context, "map_set_append", function);
    auto* after = llvm::BasicBlock::Create(context, "map_set_after", function);
    llvm::Value* pair = findMapPair(map, text);
    builder.CreateCondBr(builder.CreateICmpSGE(pair, builder.getInt64(0)), match, append);

    builder.SetInsertPoint(match);
    // Only the value is replaced: the key word, the count and the pair's place in the order stay
    // as they are.
    llvm::Value* valueAt = builder.CreateAdd(builder.CreateMul(pair, builder.getInt64(kPairWords)), builder.getInt64(1));
    storeValue(value, builder.CreateGEP(i64, elementStorage(map), valueAt));
    builder.CreateBr(after);

    builder.SetInsertPoint(append);
    llvm::Value* count = builder.CreateLoad(i64, map, "map_cnt");
    llvm::Value* keyAt = builder.CreateMul(count, builder.getInt64(kPairWords));
    // The words needed with the new pair included: a map of 2 pairs puts the key at word 6 and
    // needs 9 words. A new key goes last, so walking the map gives keys in the order they were
    // first set.
    llvm::Value* used = builder.CreateAdd(keyAt, builder.getInt64(kPairWords));
    // The stores below use the address this returns, as making room may move the storage. The
    // function must already be declared in the module, since the call is built from its
    // declaration.
    llvm::Value* pairs = builder.CreateCall(module->getFunction(kBlockReserve), {map, used}, "pairs");
    // Only the text's address is stored; its characters are not copied here.
    builder.CreateStore(builder.CreatePtrToInt(text, i64), builder.CreateGEP(i64, pairs, keyAt));
    storeValue(value, builder.CreateGEP(i64, pairs, builder.CreateAdd(keyAt, builder.getInt64(1))));
    // The count is raised last, when key and value are both in place, so it does not cover a pair
    // that is half written.
    builder.CreateStore(builder.CreateAdd(count, builder.getInt64(1)), map);
    builder.CreateBr(after);

    builder.SetInsertPoint(after);
}

llvm::Value* LLVMGenerator::visitIndexExpression(const IndexExpression* index) {
    llvm::Value* object = visitExpression(index->object.get());
    if (!object) return nullptr;
    // The container is evaluated before the key, so side effects happen in that order. If either
    // has no value, no read is emitted.
    llvm::Value* key = visitExpression(index->index.get());
    if (!key) return nullptr;
    return readIndexed(index->object.get(), object, key, index->line);
}

llvm::Value* LLVMGenerator::readIndexed(const Expression* container, llvm::Value* object, llvm::Value* key, int line) {
    // What is known while generating picks the path: a native text key or a known map goes to the
    // map lookup, a known list to the position read, and all else is decided at run time by the
    // kind.
    HeldKind held = heldKindOf(container);
    if (key->getType()->isPointerTy() || held == HeldKind::Map)
        return readMapValue(requireBlock(object, container, kMap, line), key);
    if (held == HeldKind::List) {
        llvm::Value* list = requireBlock(object, container, kList, line);
        llvm::Value* index = indexWord(key);
        VarType element = provenElementKind(container);
        // With no proven kind the form is tested at run time. With one the test is skipped, but
        // the position check is still needed, and the result is then native instead of tagged.
        if (element == VarType::Auto) return readListElement(list, index);
        checkListPosition(list, index);
        return loadPayloadElement(list, index, element);
    }

    llvm::Value* address = collectionAddress(object, container, line);
    llvm::Value* kind = collectionKindOf(object, container);
    // This must come before the branch below, which tells only a list from everything else and
    // would take any other kind for a map.
    requireCollection(kind);
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* asList = llvm::BasicBlock::Create(context, "index_list", function);
    auto* asMap = llvm::BasicBlock::Create(context, "index_map", function);
    auto* done = llvm::BasicBlock::Create(context, "index_done", function);
    // The result passes through a slot because the list path opens further blocks, so a phi would
    // need to know in which one it ended. The slot sits in the entry block, so an index inside a
    // loop does not take new stack at each turn.
    llvm::AllocaInst* result = createEntryBlockAlloca(function, "index_res", valueType());
    builder.CreateCondBr(builder.CreateICmpEQ(kind, builder.getInt64(kList)), asList, asMap);

    builder.SetInsertPoint(asList);
    // The key becomes a position only on this path; on the map path it must stay tagged, as it may
    // hold a text.
    builder.CreateStore(readListElement(address, indexWord(key)), result);
    builder.CreateBr(done);

    builder.SetInsertPoint(asMap);
    builder.CreateStore(readMapValue(address, key), result);
    builder.CreateBr(done);

    builder.SetInsertPoint(done);
    return builder.CreateLoad(valueType(), result, "index_val");
}

void LLVMGenerator::storeIndexed(const Expression* container, llvm::Value* containerValue, llvm::Value* key,
                                 llvm::Value* value, int line) {
    // Chooses its path by the same tests as readIndexed, and the two must stay in step: a list
    // written as plain payloads has to be read as such. The value has already been evaluated by
    // the caller.
    HeldKind held = heldKindOf(container);
    if (key->getType()->isPointerTy() || held == HeldKind::Map) {
        writeMapValue(requireBlock(containerValue, container, kMap, line), key, value);
        return;
    }
    if (held == HeldKind::List) {
        llvm::Value* list = requireBlock(containerValue, container, kList, line);
        llvm::Value* index = indexWord(key);
        VarType element = provenElementKind(container);
        if (element == VarType::Auto) {
            writeListElement(list, index, value);
            return;
        }
        // storePayloadElement checks no position, so it is done here; writeListElement above does
        // its own.
        checkListPosition(list, index);
        storePayloadElement(list, index, value, element);
        return;
    }

    llvm::Value* address = collectionAddress(containerValue, container, line);
    llvm::Value* kind = collectionKindOf(containerValue, container);
    requireCollection(kind);
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* asList = llvm::BasicBlock::Create(context, "set_list", function);
    auto* asMap = llvm::BasicBlock::Create(context, "set_map", function);
    auto* done = llvm::BasicBlock::Create(context, "set_done", function);
    // As in readIndexed, the kind has been checked by now, so whatever is not a list is a map.
    // Each path ends in the same block, where the code after the assignment goes on.
    builder.CreateCondBr(builder.CreateICmpEQ(kind, builder.getInt64(kList)), asList, asMap);

    builder.SetInsertPoint(asList);
    writeListElement(address, indexWord(key), value);
    builder.CreateBr(done);

    builder.SetInsertPoint(asMap);
    writeMapValue(address, key, value);
    builder.CreateBr(done);

    builder.SetInsertPoint(done);
}
