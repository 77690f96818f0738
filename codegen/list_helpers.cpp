// The internal list helpers emitted into every module: the quick path of an
// append, which callers inline, and the map key search. Making blocks and
// growing a map's storage, and whole runs of list elements in either form,
// are the C runtime's (runtime/values/list_storage.c).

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

// An append's quick path, small enough to be inlined where it is called: an
// element of the list's form stored in room it already has. Everything else
// (growth, an empty list taking a form, the switch to pairs) is the runtime's.
void emitListPush(llvm::Function* function, llvm::FunctionCallee slowPush) {
    Body h(function);
    auto& b = h.b;
    llvm::Value* list = h.arg(0, "list");
    llvm::Value* kind = h.arg(1, "kind");
    llvm::Value* payload = h.arg(2, "payload");
    llvm::BasicBlock* sameForm = h.block("same_form");
    llvm::BasicBlock* payloads = h.block("payloads");
    llvm::BasicBlock* pairs = h.block("pairs");
    llvm::BasicBlock* storePayload = h.block("store_payload");
    llvm::BasicBlock* storePair = h.block("store_pair");
    llvm::BasicBlock* slow = h.block("slow");
    using valuemodel::elementAccess;
    using valuemodel::headerAccess;
    llvm::Value* count = headerAccess(h.loadAt(list, 0, "count"));
    llvm::Value* room = headerAccess(h.loadAt(list, kRoomWord, "room"));
    llvm::Value* form = headerAccess(h.loadAt(list, ZV_FORM_WORD, "form"));
    llvm::Value* storage = headerAccess(h.elements(list));
    b.CreateCondBr(b.CreateICmpEQ(form, valuemodel::formOfKind(b, kind)), sameForm, slow);

    b.SetInsertPoint(sameForm);
    b.CreateCondBr(b.CreateICmpEQ(form, b.getInt64(ZV_FORM_PAIRS)), pairs, payloads);

    b.SetInsertPoint(payloads);
    b.CreateCondBr(b.CreateICmpSLT(count, room), storePayload, slow, valuemodel::likely(b));
    b.SetInsertPoint(storePayload);
    elementAccess(b.CreateStore(payload, h.at(storage, count)));
    headerAccess(b.CreateStore(b.CreateAdd(count, b.getInt64(1)), h.atWord(list, 0)));
    b.CreateRetVoid();

    b.SetInsertPoint(pairs);
    llvm::Value* at = b.CreateMul(count, b.getInt64(kElementWords));
    b.CreateCondBr(b.CreateICmpSLE(b.CreateAdd(at, b.getInt64(kElementWords)), room), storePair, slow,
                   valuemodel::likely(b));
    b.SetInsertPoint(storePair);
    elementAccess(b.CreateStore(kind, h.at(storage, at)));
    elementAccess(b.CreateStore(payload, h.at(storage, b.CreateAdd(at, b.getInt64(1)))));
    headerAccess(b.CreateStore(b.CreateAdd(count, b.getInt64(1)), h.atWord(list, 0)));
    b.CreateRetVoid();

    b.SetInsertPoint(slow);
    b.CreateCall(slowPush, {list, kind, payload});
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

}  // namespace

void LLVMGenerator::emitListHelpers() {
    llvm::Type* i64 = builder.getInt64Ty();
    llvm::Type* ptr = builder.getPtrTy();
    llvm::Module& m = *module;
    emitListPush(defineHelper(m, kListPush, builder.getVoidTy(), {ptr, i64, i64}), rt.listPush);
    llvm::Function* find = defineHelper(m, kMapFind, i64, {ptr, ptr});
    if (!target->nativeRuntime)
        emitMapFind(m, find);
    else
        emitIndexedMapFind(m, find);
}
