// The internal text helpers emitted into every module: replace, split and a
// substring counted in UTF-8 characters, plus the character step they share
// and the number readers that understand Tamil digits. Each returns new
// memory and leaves its inputs alone. Replace and split measure their result
// before they allocate it, so no write lands past a buffer.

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

// The length of the character that starts at p (whose first byte is not 0),
// by its lead byte; a stray continuation byte or a byte 0xF8 and above is a
// character of one byte. A text that ends inside a sequence stops at its NUL.
void emitCharStep(llvm::Function* function) {
    HelperBody h(function);
    auto& b = h.b;
    llvm::Value* p = function->getArg(0);
    llvm::BasicBlock* entry = h.block("entry");
    llvm::BasicBlock* check = h.block("step_chk");
    llvm::BasicBlock* read = h.block("step_read");
    llvm::BasicBlock* next = h.block("step_next");
    llvm::BasicBlock* done = h.block("step_done");

    b.SetInsertPoint(entry);
    llvm::Value* lead = b.CreateZExt(h.byteAt(p, b.getInt64(0)), b.getInt32Ty());
    auto is = [&](unsigned mask, unsigned value) {
        return b.CreateICmpEQ(b.CreateAnd(lead, b.getInt32(mask)), b.getInt32(value));
    };
    llvm::Value* step = b.CreateSelect(
        is(0x80, 0), b.getInt64(1),
        b.CreateSelect(is(0xE0, 0xC0), b.getInt64(2),
                       b.CreateSelect(is(0xF0, 0xE0), b.getInt64(3),
                                      b.CreateSelect(is(0xF8, 0xF0), b.getInt64(4), b.getInt64(1)))));
    llvm::AllocaInst* n = h.slot(b.getInt64Ty(), "step_n", b.getInt64(1));
    b.CreateBr(check);

    b.SetInsertPoint(check);
    llvm::Value* k = b.CreateLoad(b.getInt64Ty(), n);
    b.CreateCondBr(b.CreateICmpSLT(k, step), read, done);

    b.SetInsertPoint(read);
    b.CreateCondBr(b.CreateICmpNE(h.byteAt(p, k), b.getInt8(0)), next, done);

    b.SetInsertPoint(next);
    b.CreateStore(b.CreateAdd(k, b.getInt64(1)), n);
    b.CreateBr(check);

    b.SetInsertPoint(done);
    b.CreateRet(b.CreateLoad(b.getInt64Ty(), n));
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

}  // namespace

void LLVMGenerator::emitTextHelpers() {
    llvm::Type* i64 = builder.getInt64Ty();
    llvm::Type* ptr = builder.getPtrTy();
    llvm::Function* step = createHelper(*module, "__tamil_utf8_step", i64, {ptr});
    emitCharStep(step);
    emitNumberReader(*module, createHelper(*module, "__tamil_atoll", i64, {ptr}), "atoll");
    emitNumberReader(*module, createHelper(*module, "__tamil_atof", builder.getDoubleTy(), {ptr}), "atof");
    emitStrReplace(createHelper(*module, "__tamil_str_replace", ptr, {ptr, ptr, ptr}));
    emitStrSplit(createHelper(*module, "__tamil_str_split", ptr, {ptr, ptr}));
    emitUtf8Substr(createHelper(*module, "__tamil_utf8_substr", ptr, {ptr, i64, i64}));
}
