// The internal list helpers emitted into every module: making blocks,
// growing their element storage and appending, the map key search, and
// reverse, concatenation, pop and delete. A block's header never moves;
// growth gives it new storage. Elements move as pairs of kind and payload
// words; sorting, which compares them, is the C runtime's.

#include <llvm/IR/Intrinsics.h>

#include "codegen/list_blocks.h"
#include "codegen/llvm_generator.h"
#include "codegen/value_model.h"

namespace {

using namespace listblocks;

using valuemodel::kElementWords;
using valuemodel::kPairWords;

// A helper's body under construction.
struct Body {
    llvm::Function* function;
    llvm::IRBuilder<> b;
    llvm::Type* i64;
    llvm::Type* ptr;

    explicit Body(llvm::Function* f)
        : function(f), b(f->getContext()), i64(b.getInt64Ty()), ptr(b.getPtrTy()) {
        b.SetInsertPoint(block("entry"));
    }
    llvm::BasicBlock* block(const char* name) {
        return llvm::BasicBlock::Create(function->getContext(), name, function);
    }
    llvm::Value* at(llvm::Value* base, llvm::Value* index) { return b.CreateGEP(i64, base, index); }
    llvm::Value* atWord(llvm::Value* base, int64_t index) { return at(base, b.getInt64(index)); }
    llvm::Value* load(llvm::Value* base, llvm::Value* index, const char* name = "") {
        return b.CreateLoad(i64, at(base, index), name);
    }
    llvm::Value* loadAt(llvm::Value* base, int64_t index, const char* name = "") {
        return load(base, b.getInt64(index), name);
    }
    void store(llvm::Value* value, llvm::Value* base, llvm::Value* index) { b.CreateStore(value, at(base, index)); }
    void storeAt(llvm::Value* value, llvm::Value* base, int64_t index) { store(value, base, b.getInt64(index)); }
    // The element storage a block's header points to now.
    llvm::Value* elements(llvm::Value* block) { return b.CreateLoad(ptr, atWord(block, kElementsWord), "elements"); }
    llvm::AllocaInst* slot(const char* name, llvm::Value* initial) {
        llvm::AllocaInst* s = b.CreateAlloca(i64, nullptr, name);
        b.CreateStore(initial, s);
        return s;
    }
    llvm::Value* arg(unsigned index, const char* name) {
        llvm::Value* value = function->getArg(index);
        value->setName(name);
        return value;
    }
};

// A declaration made earlier by a caller is completed rather than duplicated.
llvm::Function* defineHelper(llvm::Module& module, const char* name, llvm::Type* result,
                             std::vector<llvm::Type*> params) {
    auto* type = llvm::FunctionType::get(result, params, false);
    if (llvm::Function* existing = module.getFunction(name))
        if (existing->isDeclaration() && existing->getFunctionType() == type) {
            existing->setLinkage(llvm::Function::InternalLinkage);
            return existing;
        }
    return llvm::Function::Create(type, llvm::Function::InternalLinkage, name, module);
}

// A zero-filled header with `room` words of storage right after it.
void emitBlockAlloc(llvm::Function* function, llvm::FunctionCallee allocate) {
    Body h(function);
    auto& b = h.b;
    llvm::Value* room = h.arg(0, "room");
    llvm::Value* tag = h.arg(1, "tag");
    llvm::Value* count = h.arg(2, "count");
    llvm::Value* bytes = b.CreateMul(b.CreateAdd(room, b.getInt64(kHeaderWords)), b.getInt64(8));
    llvm::Value* raw = b.CreateCall(allocate, {bytes}, "block_raw");
    b.CreateMemSet(raw, b.getInt8(0), bytes, llvm::MaybeAlign(8));
    llvm::Value* value = h.atWord(raw, -kTagWord);
    h.storeAt(tag, value, kTagWord);
    h.storeAt(count, value, 0);
    h.storeAt(room, value, kRoomWord);
    b.CreateStore(h.atWord(raw, kHeaderWords), h.atWord(value, kElementsWord));
    b.CreateRet(value);
}

// The block's storage once it has `needed` words of room: the same storage,
// or new storage with at least twice the room, which the header then points
// to. Whoever holds the block sees the change.
void emitBlockReserve(llvm::Function* function, llvm::FunctionCallee allocate) {
    Body h(function);
    auto& b = h.b;
    llvm::Value* block = h.arg(0, "block");
    llvm::Value* needed = h.arg(1, "needed");
    llvm::BasicBlock* fits = h.block("fits");
    llvm::BasicBlock* grow = h.block("grow");
    llvm::Value* room = h.loadAt(block, kRoomWord, "room");
    llvm::Value* storage = h.elements(block);
    b.CreateCondBr(b.CreateICmpSLE(needed, room), fits, grow);

    b.SetInsertPoint(fits);
    b.CreateRet(storage);

    b.SetInsertPoint(grow);
    llvm::Value* doubled = b.CreateMul(room, b.getInt64(2));
    llvm::Value* wanted = b.CreateSelect(b.CreateICmpSGT(needed, doubled), needed, doubled);
    llvm::Value* newRoom = b.CreateSelect(b.CreateICmpSLT(wanted, b.getInt64(16)), b.getInt64(16), wanted);
    llvm::Value* moved = b.CreateCall(allocate, {b.CreateMul(newRoom, b.getInt64(8))}, "storage");
    b.CreateMemCpy(moved, llvm::MaybeAlign(8), storage, llvm::MaybeAlign(8), b.CreateMul(room, b.getInt64(8)));
    b.CreateStore(moved, h.atWord(block, kElementsWord));
    h.storeAt(newRoom, block, kRoomWord);
    b.CreateRet(moved);
}

void emitListPush(llvm::Function* function, llvm::Function* reserve) {
    Body h(function);
    auto& b = h.b;
    llvm::Value* list = h.arg(0, "list");
    llvm::Value* kind = h.arg(1, "kind");
    llvm::Value* payload = h.arg(2, "payload");
    llvm::Value* count = h.loadAt(list, 0, "cur_len");
    llvm::Value* at = b.CreateMul(count, b.getInt64(kElementWords));
    llvm::Value* storage = b.CreateCall(reserve, {list, b.CreateAdd(at, b.getInt64(kElementWords))}, "storage");
    h.store(kind, storage, at);
    h.store(payload, storage, b.CreateAdd(at, b.getInt64(1)));
    h.storeAt(b.CreateAdd(count, b.getInt64(1)), list, 0);
    b.CreateRetVoid();
}

// The position of the first pair whose key equals the text, or -1.
void emitMapFind(llvm::Module& module, llvm::Function* function) {
    Body h(function);
    auto& b = h.b;
    llvm::Value* map = h.arg(0, "map");
    llvm::Value* key = h.arg(1, "key");
    llvm::BasicBlock* start = h.block("find_start");
    llvm::BasicBlock* loop = h.block("find_loop");
    llvm::BasicBlock* check = h.block("find_chk");
    llvm::BasicBlock* step = h.block("find_step");
    llvm::BasicBlock* found = h.block("find_match");
    llvm::BasicBlock* missing = h.block("find_none");
    llvm::AllocaInst* i = h.slot("find_i", b.getInt64(0));
    b.CreateCondBr(b.CreateIsNull(key), missing, start);

    b.SetInsertPoint(start);
    llvm::Value* count = h.loadAt(map, 0, "map_cnt");
    llvm::Value* pairs = h.elements(map);
    b.CreateBr(loop);

    b.SetInsertPoint(loop);
    llvm::Value* index = b.CreateLoad(h.i64, i);
    b.CreateCondBr(b.CreateICmpSLT(index, count), check, missing);

    b.SetInsertPoint(check);
    llvm::Value* at = b.CreateMul(index, b.getInt64(kPairWords));
    llvm::Value* candidate = b.CreateIntToPtr(h.load(pairs, at), h.ptr);
    llvm::Value* same = b.CreateCall(module.getFunction("strcmp"), {candidate, key});
    b.CreateCondBr(b.CreateICmpEQ(same, b.getInt32(0)), found, step);

    b.SetInsertPoint(step);
    b.CreateStore(b.CreateAdd(index, b.getInt64(1)), i);
    b.CreateBr(loop);

    b.SetInsertPoint(found);
    b.CreateRet(index);

    b.SetInsertPoint(missing);
    b.CreateRet(b.getInt64(-1));
}

// Native builds look keys up through the runtime's hash index of the map.
void emitIndexedMapFind(llvm::Module& module, llvm::Function* function) {
    Body h(function);
    llvm::FunctionCallee indexed = module.getOrInsertFunction(kIndexedMapFind, h.i64, h.ptr, h.ptr);
    h.b.CreateRet(h.b.CreateCall(indexed, {h.arg(0, "map"), h.arg(1, "key")}));
}

// Elements 1 … n/2 trade places with their mirror images.
void emitListReverse(llvm::Function* function) {
    Body h(function);
    auto& b = h.b;
    llvm::Value* list = h.arg(0, "list");
    llvm::BasicBlock* loop = h.block("rev_loop");
    llvm::BasicBlock* body = h.block("rev_body");
    llvm::BasicBlock* done = h.block("rev_done");
    llvm::BasicBlock* none = h.block("rev_null");
    llvm::BasicBlock* swap = h.block("rev_swap");
    b.CreateCondBr(b.CreateIsNull(list), none, loop);

    b.SetInsertPoint(none);
    b.CreateRet(list);

    b.SetInsertPoint(loop);
    llvm::Value* n = h.loadAt(list, 0);
    llvm::Value* storage = h.elements(list);
    llvm::AllocaInst* i = h.slot("rev_i", b.getInt64(1));
    b.CreateBr(body);

    b.SetInsertPoint(body);
    llvm::Value* index = b.CreateLoad(h.i64, i);
    b.CreateCondBr(b.CreateICmpSLE(index, b.CreateSDiv(n, b.getInt64(2))), swap, done);

    b.SetInsertPoint(swap);
    // Element k (from 1) has its kind at word 2k - 2 and its payload at 2k - 1.
    llvm::Value* mirror = b.CreateAdd(b.CreateSub(n, index), b.getInt64(1));
    for (int64_t word = 0; word < kElementWords; ++word) {
        llvm::Value* leftAt = b.CreateAdd(b.CreateMul(index, b.getInt64(kElementWords)), b.getInt64(word - 2));
        llvm::Value* rightAt = b.CreateAdd(b.CreateMul(mirror, b.getInt64(kElementWords)), b.getInt64(word - 2));
        llvm::Value* left = h.load(storage, leftAt);
        llvm::Value* right = h.load(storage, rightAt);
        h.store(right, storage, leftAt);
        h.store(left, storage, rightAt);
    }
    b.CreateStore(b.CreateAdd(index, b.getInt64(1)), i);
    b.CreateBr(body);

    b.SetInsertPoint(done);
    b.CreateRet(list);
}

// A new list: the elements of the first, then those of the second.
void emitListConcat(llvm::Function* function, llvm::Function* alloc) {
    Body h(function);
    auto& b = h.b;
    llvm::Value* first = h.arg(0, "first");
    llvm::Value* second = h.arg(1, "second");
    llvm::Value* countFirst = h.loadAt(first, 0, "count_a");
    llvm::Value* countSecond = h.loadAt(second, 0, "count_b");
    llvm::Value* total = b.CreateAdd(countFirst, countSecond, "total");
    llvm::Value* elementBytes = b.getInt64(8 * kElementWords);
    llvm::Value* room = b.CreateMul(total, b.getInt64(kElementWords));
    llvm::Value* joined = b.CreateCall(alloc, {room, b.getInt64(valuemodel::kListTag), total}, "cat_list");
    llvm::Value* storage = h.elements(joined);
    b.CreateMemCpy(storage, llvm::MaybeAlign(8), h.elements(first), llvm::MaybeAlign(8),
                   b.CreateMul(countFirst, elementBytes));
    llvm::Value* secondAt = b.CreateMul(countFirst, b.getInt64(kElementWords));
    b.CreateMemCpy(h.at(storage, secondAt), llvm::MaybeAlign(8), h.elements(second), llvm::MaybeAlign(8),
                   b.CreateMul(countSecond, elementBytes));
    b.CreateRet(joined);
}

// The last element as a pair; an empty list gives the integer 0.
void emitListPop(llvm::Function* function) {
    Body h(function);
    auto& b = h.b;
    llvm::Value* list = h.arg(0, "list");
    llvm::Value* out = h.arg(1, "out");
    llvm::BasicBlock* ok = h.block("pop_ok");
    llvm::BasicBlock* empty = h.block("pop_empty");
    llvm::Value* n = h.loadAt(list, 0);
    b.CreateCondBr(b.CreateICmpSGT(n, b.getInt64(0)), ok, empty);

    b.SetInsertPoint(empty);
    h.storeAt(b.getInt64(valuemodel::kInteger), out, 0);
    h.storeAt(b.getInt64(0), out, 1);
    b.CreateRetVoid();

    b.SetInsertPoint(ok);
    llvm::Value* storage = h.elements(list);
    llvm::Value* at = b.CreateSub(b.CreateMul(n, b.getInt64(kElementWords)), b.getInt64(kElementWords));
    h.storeAt(h.load(storage, at), out, 0);
    h.storeAt(h.load(storage, b.CreateAdd(at, b.getInt64(1))), out, 1);
    h.storeAt(b.CreateSub(n, b.getInt64(1)), list, 0);
    b.CreateRetVoid();
}

// Element j moves to j - 1 for every j after the index; an index outside the
// list changes nothing.
void emitListRemoveAt(llvm::Function* function) {
    Body h(function);
    auto& b = h.b;
    llvm::Value* list = h.arg(0, "list");
    llvm::Value* index = h.arg(1, "index");
    llvm::BasicBlock* shift = h.block("del_shift");
    llvm::BasicBlock* loop = h.block("del_loop");
    llvm::BasicBlock* step = h.block("del_step");
    llvm::BasicBlock* shrink = h.block("del_shrink");
    llvm::BasicBlock* done = h.block("del_done");
    llvm::AllocaInst* i = h.slot("del_i", index);
    llvm::Value* count = h.loadAt(list, 0, "cur_len");
    llvm::Value* valid = b.CreateAnd(b.CreateICmpSGE(index, b.getInt64(0)), b.CreateICmpSLT(index, count));
    b.CreateCondBr(valid, shift, done);

    b.SetInsertPoint(shift);
    llvm::Value* storage = h.elements(list);
    b.CreateBr(loop);

    b.SetInsertPoint(loop);
    llvm::Value* at = b.CreateLoad(h.i64, i);
    llvm::Value* next = b.CreateAdd(at, b.getInt64(1));
    b.CreateCondBr(b.CreateICmpSLT(next, count), step, shrink);

    b.SetInsertPoint(step);
    for (int64_t word = 0; word < kElementWords; ++word) {
        llvm::Value* to = b.CreateAdd(b.CreateMul(at, b.getInt64(kElementWords)), b.getInt64(word));
        llvm::Value* from = b.CreateAdd(b.CreateMul(next, b.getInt64(kElementWords)), b.getInt64(word));
        h.store(h.load(storage, from), storage, to);
    }
    b.CreateStore(next, i);
    b.CreateBr(loop);

    b.SetInsertPoint(shrink);
    h.storeAt(b.CreateSub(count, b.getInt64(1)), list, 0);
    b.CreateBr(done);

    b.SetInsertPoint(done);
    b.CreateRetVoid();
}

}  // namespace

void LLVMGenerator::emitListHelpers() {
    llvm::Type* i64 = builder.getInt64Ty();
    llvm::Type* ptr = builder.getPtrTy();
    llvm::Module& m = *module;
    llvm::Function* alloc = defineHelper(m, kBlockAlloc, ptr, {i64, i64, i64});
    llvm::Function* reserve = defineHelper(m, kBlockReserve, ptr, {ptr, i64});
    emitBlockAlloc(alloc, blockAllocator());
    emitBlockReserve(reserve, blockAllocator());
    emitListPush(defineHelper(m, kListPush, builder.getVoidTy(), {ptr, i64, i64}), reserve);
    llvm::Function* find = defineHelper(m, kMapFind, i64, {ptr, ptr});
    if (!target->nativeRuntime)
        emitMapFind(m, find);
    else
        emitIndexedMapFind(m, find);
    emitListRemoveAt(defineHelper(m, kListRemoveAt, builder.getVoidTy(), {ptr, i64}));
    emitListReverse(defineHelper(m, "__tamil_list_reverse", ptr, {ptr}));
    emitListConcat(defineHelper(m, "__tamil_list_concat", ptr, {ptr, ptr}), alloc);
    emitListPop(defineHelper(m, "__tamil_list_pop", builder.getVoidTy(), {ptr, ptr}));
}
