// The internal text helpers emitted into every module: replace, split and
// the number readers that understand Tamil digits. Each returns new
// memory and leaves its inputs alone. Replace and split measure their result
// before they allocate it, so no write lands past a buffer.

#include "codegen/list_blocks.h"
#include "codegen/llvm_generator.h"
#include "codegen/value_model.h"

namespace {

// A helper's body is built with its own builder, so the generator's stays put.
struct HelperBody {
    llvm::Function* function;
    llvm::IRBuilder<> b;
    HelperBody(llvm::Function* f) : function(f), b(f->getContext()) {}
    llvm::BasicBlock* block(const char* name) {
        return llvm::BasicBlock::Create(function->getContext(), name, function);
    }
    llvm::Value* byteAt(llvm::Value* p, llvm::Value* offset) {
        return b.CreateLoad(b.getInt8Ty(), b.CreateGEP(b.getInt8Ty(), p, offset));
    }
    llvm::AllocaInst* slot(llvm::Type* type, const char* name, llvm::Value* initial) {
        llvm::AllocaInst* alloca = b.CreateAlloca(type, nullptr, name);
        b.CreateStore(initial, alloca);
        return alloca;
    }
};

llvm::Function* createHelper(llvm::Module& module, const char* name, llvm::Type* result,
                             std::vector<llvm::Type*> params) {
    auto* type = llvm::FunctionType::get(result, params, false);
    return llvm::Function::Create(type, llvm::Function::InternalLinkage, name, module);
}

// Reads a number from a text with atoll or atof after turning each Tamil
// digit (௦ to ௯, E0 AF A6 to E0 AF AF) into its ASCII digit in a scratch
// copy. A null text reads as 0.
void emitNumberReader(llvm::Module& module, llvm::Function* function, const char* reader) {
    HelperBody h(function);
    auto& b = h.b;
    llvm::Type* i64 = b.getInt64Ty();
    llvm::Type* i8 = b.getInt8Ty();
    llvm::Type* result = function->getReturnType();
    llvm::Value* s = function->getArg(0);
    llvm::BasicBlock* entry = h.block("entry");
    llvm::BasicBlock* none = h.block("no_text");
    llvm::BasicBlock* copy = h.block("copy");
    llvm::BasicBlock* loop = h.block("map_loop");
    llvm::BasicBlock* lead = h.block("map_lead");
    llvm::BasicBlock* second = h.block("map_second");
    llvm::BasicBlock* third = h.block("map_third");
    llvm::BasicBlock* digit = h.block("map_digit");
    llvm::BasicBlock* plain = h.block("map_plain");
    llvm::BasicBlock* done = h.block("map_done");

    b.SetInsertPoint(entry);
    b.CreateCondBr(b.CreateIsNull(s), none, copy);

    b.SetInsertPoint(none);
    b.CreateRet(llvm::Constant::getNullValue(result));

    b.SetInsertPoint(copy);
    llvm::Value* length = b.CreateCall(module.getFunction("strlen"), {s});
    llvm::Value* buffer = b.CreateCall(module.getFunction("malloc"), {b.CreateAdd(length, b.getInt64(1))}, "digits");
    llvm::AllocaInst* in = h.slot(i64, "in_at", b.getInt64(0));
    llvm::AllocaInst* out = h.slot(i64, "out_at", b.getInt64(0));
    b.CreateBr(loop);

    b.SetInsertPoint(loop);
    llvm::Value* i = b.CreateLoad(i64, in);
    llvm::Value* c = h.byteAt(s, i);
    b.CreateCondBr(b.CreateICmpEQ(c, b.getInt8(0)), done, lead);

    b.SetInsertPoint(lead);
    b.CreateCondBr(b.CreateICmpEQ(c, b.getInt8(static_cast<char>(0xE0))), second, plain);

    b.SetInsertPoint(second);
    llvm::Value* i1 = b.CreateAdd(i, b.getInt64(1));
    b.CreateCondBr(b.CreateICmpEQ(h.byteAt(s, i1), b.getInt8(static_cast<char>(0xAF))), third, plain);

    b.SetInsertPoint(third);
    llvm::Value* last = h.byteAt(s, b.CreateAdd(i, b.getInt64(2)));
    llvm::Value* offset = b.CreateSub(last, b.getInt8(static_cast<char>(0xA6)));
    b.CreateCondBr(b.CreateICmpULE(offset, b.getInt8(9)), digit, plain);

    b.SetInsertPoint(digit);
    llvm::Value* o = b.CreateLoad(i64, out);
    b.CreateStore(b.CreateAdd(offset, b.getInt8('0')), b.CreateGEP(i8, buffer, o));
    b.CreateStore(b.CreateAdd(o, b.getInt64(1)), out);
    b.CreateStore(b.CreateAdd(i, b.getInt64(3)), in);
    b.CreateBr(loop);

    b.SetInsertPoint(plain);
    llvm::Value* o2 = b.CreateLoad(i64, out);
    b.CreateStore(c, b.CreateGEP(i8, buffer, o2));
    b.CreateStore(b.CreateAdd(o2, b.getInt64(1)), out);
    b.CreateStore(b.CreateAdd(i, b.getInt64(1)), in);
    b.CreateBr(loop);

    b.SetInsertPoint(done);
    b.CreateStore(b.getInt8(0), b.CreateGEP(i8, buffer, b.CreateLoad(i64, out)));
    llvm::Value* number = b.CreateCall(module.getFunction(reader), {buffer});
    b.CreateCall(module.getFunction("free"), {buffer});
    b.CreateRet(number);
}

// Every occurrence of old replaced by new, left to right without overlaps.
// The occurrences are counted first and the result allocated at its exact
// size. An empty old text matches nothing: the result is a copy.
void emitStrReplace(llvm::Module& module, llvm::Function* function, llvm::FunctionCallee allocate) {
    HelperBody h(function);
    auto& b = h.b;
    llvm::Type* i64 = b.getInt64Ty();
    llvm::Type* ptr = b.getPtrTy();
    llvm::Type* i8 = b.getInt8Ty();
    llvm::FunctionCallee strlen = module.getFunction("strlen");
    llvm::FunctionCallee strstr = module.getFunction("strstr");
    llvm::FunctionCallee memcpy = module.getFunction("memcpy");
    llvm::Value* s = function->getArg(0);
    llvm::Value* old = function->getArg(1);
    llvm::Value* with = function->getArg(2);
    llvm::BasicBlock* entry = h.block("entry");
    llvm::BasicBlock* copy = h.block("copy_only");
    llvm::BasicBlock* count = h.block("count");
    llvm::BasicBlock* counted = h.block("count_hit");
    llvm::BasicBlock* sized = h.block("sized");
    llvm::BasicBlock* loop = h.block("loop");
    llvm::BasicBlock* match = h.block("match");
    llvm::BasicBlock* nomatch = h.block("nomatch");

    b.SetInsertPoint(entry);
    llvm::Value* ls = b.CreateCall(strlen, {s});
    llvm::Value* lo = b.CreateCall(strlen, {old});
    llvm::Value* ln = b.CreateCall(strlen, {with});
    llvm::AllocaInst* curP = h.slot(ptr, "cur_p", s);
    llvm::AllocaInst* destP = b.CreateAlloca(ptr, nullptr, "dest_p");
    llvm::AllocaInst* hits = h.slot(i64, "hits", b.getInt64(0));
    b.CreateCondBr(b.CreateICmpEQ(lo, b.getInt64(0)), copy, count);

    b.SetInsertPoint(copy);
    llvm::Value* same = b.CreateCall(allocate, {b.CreateAdd(ls, b.getInt64(1))}, "res_copy");
    b.CreateCall(module.getFunction("strcpy"), {same, s});
    b.CreateRet(same);

    b.SetInsertPoint(count);
    llvm::Value* at = b.CreateLoad(ptr, curP);
    llvm::Value* hit = b.CreateCall(strstr, {at, old});
    b.CreateCondBr(b.CreateIsNotNull(hit), counted, sized);

    b.SetInsertPoint(counted);
    b.CreateStore(b.CreateAdd(b.CreateLoad(i64, hits), b.getInt64(1)), hits);
    b.CreateStore(b.CreateGEP(i8, hit, lo), curP);
    b.CreateBr(count);

    b.SetInsertPoint(sized);
    llvm::Value* grow = b.CreateMul(b.CreateLoad(i64, hits), b.CreateSub(ln, lo));
    llvm::Value* bytes = b.CreateAdd(b.CreateAdd(ls, grow), b.getInt64(1));
    llvm::Value* buffer = b.CreateCall(allocate, {bytes}, "res_buf");
    b.CreateStore(s, curP);
    b.CreateStore(buffer, destP);
    b.CreateBr(loop);

    b.SetInsertPoint(loop);
    llvm::Value* cur = b.CreateLoad(ptr, curP);
    llvm::Value* found = b.CreateCall(strstr, {cur, old});
    b.CreateCondBr(b.CreateIsNotNull(found), match, nomatch);

    b.SetInsertPoint(match);
    llvm::Value* dest = b.CreateLoad(ptr, destP);
    llvm::Value* n = b.CreatePtrDiff(i8, found, cur);
    b.CreateCall(memcpy, {dest, cur, n});
    llvm::Value* afterPiece = b.CreateGEP(i8, dest, n);
    b.CreateCall(memcpy, {afterPiece, with, ln});
    b.CreateStore(b.CreateGEP(i8, afterPiece, ln), destP);
    b.CreateStore(b.CreateGEP(i8, found, lo), curP);
    b.CreateBr(loop);

    b.SetInsertPoint(nomatch);
    b.CreateCall(module.getFunction("strcpy"), {b.CreateLoad(ptr, destP), b.CreateLoad(ptr, curP)});
    b.CreateRet(buffer);
}

// The pieces of s between occurrences of delim, as a list of texts; the
// last piece is always there, so there is one piece more than delimiters.
// s is copied once into memory that holds no addresses, each delimiter's
// first byte becomes the end of a piece, and the pieces are texts inside
// that copy: one allocation for all of them, and one for the list, sized
// to fit as a block that appends can grow. An empty delimiter matches
// nothing: one piece, a copy of s. A text that nothing else holds (`fresh`)
// is cut where it lies, not copied.
void emitStrSplit(llvm::Module& module, llvm::Function* function, llvm::FunctionCallee allocateText,
                  llvm::Function* newBlock, bool fresh) {
    HelperBody h(function);
    auto& b = h.b;
    llvm::Type* i64 = b.getInt64Ty();
    llvm::Type* ptr = b.getPtrTy();
    llvm::Type* i8 = b.getInt8Ty();
    llvm::FunctionCallee strstr = module.getFunction("strstr");
    llvm::FunctionCallee strlen = module.getFunction("strlen");
    llvm::Value* s = function->getArg(0);
    llvm::Value* delim = function->getArg(1);
    llvm::BasicBlock* entry = h.block("entry");
    llvm::BasicBlock* cut = h.block("cut");
    llvm::BasicBlock* ended = h.block("cut_end");
    llvm::BasicBlock* sized = h.block("sized");

    b.SetInsertPoint(entry);
    llvm::Value* dl = b.CreateCall(strlen, {delim});
    llvm::Value* copy = s;
    if (!fresh) {
        llvm::Value* size = b.CreateAdd(b.CreateCall(strlen, {s}), b.getInt64(1));
        copy = b.CreateCall(allocateText, {size}, "spl_copy");
        b.CreateCall(module.getFunction("memcpy"), {copy, s, size});
    }
    llvm::AllocaInst* curP = h.slot(ptr, "spl_cur_p", copy);
    llvm::AllocaInst* cnt = h.slot(i64, "spl_cnt", b.getInt64(0));
    llvm::Value* noDelimiter = b.CreateICmpEQ(dl, b.getInt64(0));
    b.CreateCondBr(noDelimiter, sized, cut);

    b.SetInsertPoint(cut);
    llvm::Value* hit = b.CreateCall(strstr, {b.CreateLoad(ptr, curP), delim});
    b.CreateCondBr(b.CreateIsNotNull(hit), ended, sized);

    b.SetInsertPoint(ended);
    b.CreateStore(b.getInt8(0), hit);
    b.CreateStore(b.CreateAdd(b.CreateLoad(i64, cnt), b.getInt64(1)), cnt);
    b.CreateStore(b.CreateGEP(i8, hit, dl), curP);
    b.CreateBr(cut);

    // Piece k begins where piece k − 1 and its delimiter end.
    b.SetInsertPoint(sized);
    llvm::Value* pieces = b.CreateAdd(b.CreateLoad(i64, cnt), b.getInt64(1));
    llvm::Value* room = b.CreateMul(pieces, b.getInt64(valuemodel::kElementWords));
    llvm::Value* list = b.CreateCall(newBlock, {room, b.getInt64(valuemodel::kListTag), pieces}, "split_list_mem");
    llvm::Value* storage = b.CreateLoad(ptr, b.CreateConstGEP1_64(i64, list, listblocks::kElementsWord), "storage");
    b.CreateStore(copy, curP);
    b.CreateStore(b.getInt64(0), cnt);
    llvm::BasicBlock* loop = h.block("loop");
    llvm::BasicBlock* done = h.block("done");
    b.CreateBr(loop);

    b.SetInsertPoint(loop);
    llvm::Value* piece = b.CreateLoad(ptr, curP);
    llvm::Value* c = b.CreateLoad(i64, cnt);
    llvm::Value* at = b.CreateMul(c, b.getInt64(valuemodel::kElementWords));
    b.CreateStore(b.getInt64(valuemodel::kText), b.CreateGEP(i64, storage, at));
    b.CreateStore(b.CreatePtrToInt(piece, i64), b.CreateGEP(i64, storage, b.CreateAdd(at, b.getInt64(1))));
    b.CreateStore(b.CreateAdd(c, b.getInt64(1)), cnt);
    llvm::Value* next = b.CreateGEP(i8, piece, b.CreateAdd(b.CreateCall(strlen, {piece}), dl));
    b.CreateStore(next, curP);
    b.CreateCondBr(b.CreateICmpULT(b.CreateAdd(c, b.getInt64(1)), pieces), loop, done);

    b.SetInsertPoint(done);
    b.CreateRet(list);
}

}  // namespace

// Text bytes hold no addresses: native code takes them from the collector
// unscanned and uncleared.
llvm::FunctionCallee LLVMGenerator::textAllocator() {
    if (!target->nativeRuntime) return blockAllocator();
    return module->getOrInsertFunction("zelvo_alloc_text", builder.getPtrTy(), builder.getInt64Ty());
}

void LLVMGenerator::emitTextHelpers() {
    llvm::Type* i64 = builder.getInt64Ty();
    llvm::Type* ptr = builder.getPtrTy();
    emitNumberReader(*module, createHelper(*module, "__tamil_atoll", i64, {ptr}), "atoll");
    emitNumberReader(*module, createHelper(*module, "__tamil_atof", builder.getDoubleTy(), {ptr}), "atof");
    // Replace allocates as list and map literals do (the web has its own allocator).
    llvm::FunctionCallee allocate = blockAllocator();
    emitStrReplace(*module, createHelper(*module, "__tamil_str_replace", ptr, {ptr, ptr, ptr}), allocate);
    // The list block allocator is emitted with the list helpers, before these.
    llvm::Function* newBlock = module->getFunction(listblocks::kBlockAlloc);
    emitStrSplit(*module, createHelper(*module, "__tamil_str_split", ptr, {ptr, ptr}), textAllocator(), newBlock,
                 false);
    if (target->nativeRuntime)
        emitStrSplit(*module, createHelper(*module, listblocks::kSplitFresh, ptr, {ptr, ptr}), textAllocator(), newBlock, true);
}
