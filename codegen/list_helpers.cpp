// The internal list helpers emitted into every module: making, growing and
// appending to blocks, the word-kind test the list operations rely on, the
// map key search, and reverse, sort, concatenation, pop and delete.
// Elements move and compare as raw words.

#include <llvm/IR/Intrinsics.h>

#include "codegen/list_blocks.h"
#include "codegen/llvm_generator.h"
#include "codegen/value_model.h"

namespace {

using namespace listblocks;

// Verified blocks, kept by address: a block's tag never changes and blocks
// are never freed, so a hit needs no probe. Maps are kept with the low bit set.
constexpr int kBlockCacheSize = 64;
constexpr const char* kBlockCacheName = "__tamil_block_cache";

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

// A zero-filled block with `room` words after its count.
void emitBlockAlloc(llvm::Function* function, llvm::FunctionCallee allocate) {
    Body h(function);
    auto& b = h.b;
    llvm::Value* room = h.arg(0, "room");
    llvm::Value* tag = h.arg(1, "tag");
    llvm::Value* count = h.arg(2, "count");
    llvm::Value* bytes = b.CreateMul(b.CreateAdd(room, b.getInt64(kHeaderWords)), b.getInt64(8));
    llvm::Value* raw = b.CreateCall(allocate, {bytes}, "block_raw");
    b.CreateMemSet(raw, b.getInt8(0), bytes, llvm::MaybeAlign(8));
    h.storeAt(room, raw, 0);
    h.storeAt(tag, raw, 1);
    h.storeAt(count, raw, 2);
    b.CreateRet(h.atWord(raw, 2));
}

// The block itself when it has `needed` words of room, else a copy with at
// least twice the room. The old block stays as it was for whoever holds it.
void emitBlockReserve(llvm::Function* function, llvm::Function* alloc) {
    Body h(function);
    auto& b = h.b;
    llvm::Value* block = h.arg(0, "block");
    llvm::Value* needed = h.arg(1, "needed");
    llvm::BasicBlock* fits = h.block("fits");
    llvm::BasicBlock* grow = h.block("grow");
    llvm::Value* room = h.loadAt(block, kRoomWord, "room");
    b.CreateCondBr(b.CreateICmpSLE(needed, room), fits, grow);

    b.SetInsertPoint(fits);
    b.CreateRet(block);

    b.SetInsertPoint(grow);
    llvm::Value* doubled = b.CreateMul(room, b.getInt64(2));
    llvm::Value* wanted = b.CreateSelect(b.CreateICmpSGT(needed, doubled), needed, doubled);
    llvm::Value* newRoom = b.CreateSelect(b.CreateICmpSLT(wanted, b.getInt64(16)), b.getInt64(16), wanted);
    llvm::Value* moved = b.CreateCall(alloc, {newRoom, h.loadAt(block, kTagWord), h.loadAt(block, 0)}, "moved");
    b.CreateMemCpy(h.atWord(moved, 1), llvm::MaybeAlign(8), h.atWord(block, 1), llvm::MaybeAlign(8),
                   b.CreateMul(room, b.getInt64(8)));
    b.CreateRet(moved);
}

void emitListPush(llvm::Function* function, llvm::Function* reserve) {
    Body h(function);
    auto& b = h.b;
    llvm::Value* list = h.arg(0, "list");
    llvm::Value* word = h.arg(1, "word");
    llvm::Value* count = b.CreateAdd(h.loadAt(list, 0, "cur_len"), b.getInt64(1));
    llvm::Value* now = b.CreateCall(reserve, {list, count}, "list_now");
    h.store(word, now, count);
    h.storeAt(count, now, 0);
    b.CreateRet(now);
}

// The full word-kind test: the address window, then (aligned words only) the
// tag before the word, then the first byte; every read is probed first.
void emitWordKind(llvm::Module& module, llvm::Function* function, bool web) {
    Body h(function);
    auto& b = h.b;
    auto* cacheType = llvm::ArrayType::get(h.i64, kBlockCacheSize);
    auto* cache = new llvm::GlobalVariable(module, cacheType, false, llvm::GlobalValue::InternalLinkage,
                                           llvm::ConstantAggregateZero::get(cacheType), kBlockCacheName);
    llvm::Function* readable = module.getFunction("__tamil_readable");
    llvm::Value* v = h.arg(0, "word");
    llvm::BasicBlock* align = h.block("chk_align");
    llvm::BasicBlock* cached = h.block("chk_cache");
    llvm::BasicBlock* cachedMap = h.block("chk_cache_map");
    llvm::BasicBlock* probeTag = h.block("probe_tag");
    llvm::BasicBlock* readTag = h.block("read_tag");
    llvm::BasicBlock* mapTag = h.block("chk_map_tag");
    llvm::BasicBlock* newList = h.block("new_list");
    llvm::BasicBlock* newMap = h.block("new_map");
    llvm::BasicBlock* probeText = h.block("probe_text");
    llvm::BasicBlock* readText = h.block("read_text");
    llvm::BasicBlock* isList = h.block("is_list");
    llvm::BasicBlock* isMap = h.block("is_map");
    llvm::BasicBlock* isText = h.block("is_text");
    llvm::BasicBlock* isInteger = h.block("is_integer");

    uint64_t low = web ? valuemodel::kWebWindowLow : valuemodel::kNativeWindowLow;
    uint64_t high = web ? valuemodel::kWebWindowHigh : valuemodel::kNativeWindowHigh;
    llvm::Value* inside = b.CreateAnd(b.CreateICmpUGT(v, b.getInt64(low)), b.CreateICmpULT(v, b.getInt64(high)));
    b.CreateCondBr(inside, align, isInteger);

    b.SetInsertPoint(align);
    b.CreateCondBr(b.CreateICmpEQ(b.CreateAnd(v, b.getInt64(7)), b.getInt64(0)), cached, probeText);

    b.SetInsertPoint(cached);
    llvm::Value* line = b.CreateAnd(b.CreateLShr(v, b.getInt64(3)), b.getInt64(kBlockCacheSize - 1));
    llvm::Value* entry = b.CreateGEP(cacheType, cache, {b.getInt64(0), line});
    llvm::Value* known = b.CreateLoad(h.i64, entry, "cached");
    b.CreateCondBr(b.CreateICmpEQ(known, v), isList, cachedMap);

    b.SetInsertPoint(cachedMap);
    llvm::Value* mapMark = b.CreateOr(v, b.getInt64(1));
    b.CreateCondBr(b.CreateICmpEQ(known, mapMark), isMap, probeTag);

    b.SetInsertPoint(probeTag);
    b.CreateCondBr(b.CreateCall(readable, {b.CreateSub(v, b.getInt64(8)), b.getInt64(8)}), readTag, probeText);

    b.SetInsertPoint(readTag);
    llvm::Value* p = b.CreateIntToPtr(v, h.ptr);
    llvm::Value* tag = h.loadAt(p, kTagWord, "tag");
    b.CreateCondBr(b.CreateICmpEQ(tag, b.getInt64(valuemodel::kListTag)), newList, mapTag);

    b.SetInsertPoint(mapTag);
    b.CreateCondBr(b.CreateICmpEQ(tag, b.getInt64(valuemodel::kMapTag)), newMap, probeText);

    b.SetInsertPoint(newList);
    b.CreateStore(v, entry);
    b.CreateBr(isList);

    b.SetInsertPoint(newMap);
    b.CreateStore(mapMark, entry);
    b.CreateBr(isMap);

    b.SetInsertPoint(probeText);
    b.CreateCondBr(b.CreateCall(readable, {v, b.getInt64(1)}), readText, isInteger);

    b.SetInsertPoint(readText);
    llvm::Value* first = b.CreateLoad(b.getInt8Ty(), b.CreateIntToPtr(v, h.ptr));
    b.CreateCondBr(b.CreateICmpUGE(first, b.getInt8(32)), isText, isInteger);

    const std::pair<llvm::BasicBlock*, int64_t> answers[] = {
        {isList, kWordList}, {isMap, kWordMap}, {isText, kWordText}, {isInteger, kWordInteger}};
    for (const auto& [answer, kind] : answers) {
        b.SetInsertPoint(answer);
        b.CreateRet(b.getInt64(kind));
    }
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
    b.CreateBr(loop);

    b.SetInsertPoint(loop);
    llvm::Value* index = b.CreateLoad(h.i64, i);
    b.CreateCondBr(b.CreateICmpSLT(index, count), check, missing);

    b.SetInsertPoint(check);
    llvm::Value* at = b.CreateAdd(b.CreateMul(index, b.getInt64(2)), b.getInt64(1));
    llvm::Value* candidate = b.CreateIntToPtr(h.load(map, at), h.ptr);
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
    llvm::AllocaInst* i = h.slot("rev_i", b.getInt64(1));
    b.CreateBr(body);

    b.SetInsertPoint(body);
    llvm::Value* index = b.CreateLoad(h.i64, i);
    b.CreateCondBr(b.CreateICmpSLE(index, b.CreateSDiv(n, b.getInt64(2))), swap, done);

    b.SetInsertPoint(swap);
    llvm::Value* mirror = b.CreateAdd(b.CreateSub(n, index), b.getInt64(1));
    llvm::Value* left = h.load(list, index);
    llvm::Value* right = h.load(list, mirror);
    h.store(right, list, index);
    h.store(left, list, mirror);
    b.CreateStore(b.CreateAdd(index, b.getInt64(1)), i);
    b.CreateBr(body);

    b.SetInsertPoint(done);
    b.CreateRet(list);
}

// Bubble sort, ascending by signed word; equal words keep their order.
void emitListSort(llvm::Function* function) {
    Body h(function);
    auto& b = h.b;
    llvm::Value* list = h.arg(0, "list");
    llvm::BasicBlock* init = h.block("init");
    llvm::BasicBlock* outer = h.block("outer_loop");
    llvm::BasicBlock* inner = h.block("inner_loop");
    llvm::BasicBlock* compare = h.block("compare");
    llvm::BasicBlock* nextInner = h.block("next_inner");
    llvm::BasicBlock* nextOuter = h.block("next_outer");
    llvm::BasicBlock* done = h.block("done");
    llvm::BasicBlock* check = h.block("chk_swap");
    llvm::BasicBlock* swap = h.block("do_swap");
    llvm::AllocaInst* i = h.slot("sort_i", b.getInt64(1));
    llvm::AllocaInst* j = h.slot("sort_j", b.getInt64(1));
    b.CreateCondBr(b.CreateIsNull(list), done, init);

    b.SetInsertPoint(init);
    llvm::Value* n = h.loadAt(list, 0);
    b.CreateStore(b.getInt64(1), i);
    b.CreateBr(outer);

    b.SetInsertPoint(outer);
    llvm::Value* pass = b.CreateLoad(h.i64, i);
    b.CreateCondBr(b.CreateICmpSLT(pass, n), inner, done);

    b.SetInsertPoint(inner);
    b.CreateStore(b.getInt64(1), j);
    b.CreateBr(compare);

    b.SetInsertPoint(compare);
    llvm::Value* at = b.CreateLoad(h.i64, j);
    llvm::Value* limit = b.CreateAdd(b.CreateSub(n, b.CreateLoad(h.i64, i)), b.getInt64(1));
    b.CreateCondBr(b.CreateICmpSLT(at, limit), check, nextOuter);

    b.SetInsertPoint(check);
    llvm::Value* next = b.CreateAdd(at, b.getInt64(1));
    llvm::Value* left = h.load(list, at);
    llvm::Value* right = h.load(list, next);
    b.CreateCondBr(b.CreateICmpSGT(left, right), swap, nextInner);

    b.SetInsertPoint(swap);
    h.store(right, list, at);
    h.store(left, list, next);
    b.CreateBr(nextInner);

    b.SetInsertPoint(nextInner);
    b.CreateStore(b.CreateAdd(b.CreateLoad(h.i64, j), b.getInt64(1)), j);
    b.CreateBr(compare);

    b.SetInsertPoint(nextOuter);
    b.CreateStore(b.CreateAdd(b.CreateLoad(h.i64, i), b.getInt64(1)), i);
    b.CreateBr(outer);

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
    llvm::Value* room = b.CreateAdd(total, b.getInt64(kSpareRoom));
    llvm::Value* joined = b.CreateCall(alloc, {room, b.getInt64(valuemodel::kListTag), total}, "cat_list");
    b.CreateMemCpy(h.atWord(joined, 1), llvm::MaybeAlign(8), h.atWord(first, 1), llvm::MaybeAlign(8),
                   b.CreateMul(countFirst, b.getInt64(8)));
    b.CreateMemCpy(h.at(joined, b.CreateAdd(countFirst, b.getInt64(1))), llvm::MaybeAlign(8), h.atWord(second, 1),
                   llvm::MaybeAlign(8), b.CreateMul(countSecond, b.getInt64(8)));
    b.CreateRet(joined);
}

void emitListPop(llvm::Function* function) {
    Body h(function);
    auto& b = h.b;
    llvm::Value* list = h.arg(0, "list");
    llvm::BasicBlock* ok = h.block("pop_ok");
    llvm::BasicBlock* empty = h.block("pop_empty");
    llvm::Value* n = h.loadAt(list, 0);
    b.CreateCondBr(b.CreateICmpSGT(n, b.getInt64(0)), ok, empty);

    b.SetInsertPoint(empty);
    b.CreateRet(b.getInt64(0));

    b.SetInsertPoint(ok);
    llvm::Value* last = h.load(list, n);
    h.storeAt(b.CreateSub(n, b.getInt64(1)), list, 0);
    b.CreateRet(last);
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
    b.CreateBr(loop);

    b.SetInsertPoint(loop);
    llvm::Value* at = b.CreateLoad(h.i64, i);
    llvm::Value* next = b.CreateAdd(at, b.getInt64(1));
    b.CreateCondBr(b.CreateICmpSLT(next, count), step, shrink);

    b.SetInsertPoint(step);
    h.store(h.load(list, b.CreateAdd(next, b.getInt64(1))), list, next);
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
    emitBlockReserve(reserve, alloc);
    emitListPush(defineHelper(m, kListPush, ptr, {ptr, i64}), reserve);
    emitWordKind(m, defineHelper(m, kWordKind, i64, {i64}), webTarget);
    emitMapFind(m, defineHelper(m, kMapFind, i64, {ptr, ptr}));
    emitListRemoveAt(defineHelper(m, kListRemoveAt, builder.getVoidTy(), {ptr, i64}));
    emitListReverse(defineHelper(m, "__tamil_list_reverse", ptr, {ptr}));
    emitListSort(defineHelper(m, "__tamil_list_sort", ptr, {ptr}));
    emitListConcat(defineHelper(m, "__tamil_list_concat", ptr, {ptr, ptr}), alloc);
    emitListPop(defineHelper(m, "__tamil_list_pop", i64, {ptr}));
}
