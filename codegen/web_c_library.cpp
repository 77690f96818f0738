// The C library's prototypes as wasm32 sees them, and the rewrite of the
// host-shaped declarations into them.

#include "codegen/web_c_library.h"

#include <string_view>
#include <vector>

#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/Instructions.h>

namespace {

// One letter per position, result first: u a 32-bit unsigned (size_t), s a
// 32-bit signed (long, ssize_t, time_t), '.' unchanged from the host form.
struct NarrowedPrototype {
    const char* name;
    // Index 0 is the result and index i + 1 is parameter i. For parameters u and s act alike,
    // since both are truncated; the difference matters only when a result is widened again.
    const char* positions;
};

const NarrowedPrototype WASM32_PROTOTYPES[] = {
    {"snprintf", "..u."},  // int (char*, size_t, const char*, ...)
    {"malloc", ".u"},
    {"strlen", "u."},
    {"strncpy", "...u"},
    {"read", "s..u"},
    {"memcpy", "...u"},
    {"fseek", "..s."},
    {"ftell", "s."},
    {"fread", "u.uu."},
    {"fwrite", "u.uu."},
    {"getcwd", "..u"},
    {"time", "s."},
    {"strftime", "u.u.."},
};

bool narrows(char position) { return position == 'u' || position == 's'; }

// Reads positions one place ahead of the parameter index: snprintf's "..u." turns (ptr, i64, ptr,
// ...) into (ptr, i32, ptr, ...), still variadic. Parameters beyond the end of the letters keep
// their host type.
llvm::FunctionType* narrowedType(llvm::FunctionType* host, const char* positions) {
    llvm::Type* i32 = llvm::Type::getInt32Ty(host->getContext());
    llvm::Type* result = narrows(positions[0]) ? i32 : host->getReturnType();
    std::vector<llvm::Type*> params;
    std::string_view written(positions);
    for (unsigned i = 0; i < host->getNumParams(); ++i)
        params.push_back(i + 1 < written.size() && narrows(written[i + 1]) ? i32 : host->getParamType(i));
    return llvm::FunctionType::get(result, params, host->isVarArg());
}

void rewriteCall(llvm::CallInst* call, llvm::FunctionCallee target, const char* positions) {
    llvm::IRBuilder<> b(call);
    std::vector<llvm::Value*> args;
    llvm::FunctionType* type = target.getFunctionType();
    for (unsigned i = 0; i < call->arg_size(); ++i) {
        llvm::Value* arg = call->getArgOperand(i);
        // Variadic arguments have no parameter type to compare with, so the index must be checked
        // before getParamType; they pass through at their own width.
        bool fixed = i < type->getNumParams();
        args.push_back(fixed && arg->getType() != type->getParamType(i)
                           ? b.CreateTrunc(arg, type->getParamType(i))
                           : arg);
    }
    llvm::CallInst* narrowed = b.CreateCall(target, args);
    llvm::Value* result = narrowed;
    // The old call's users still expect 64 bits. A read that returns -1 as i32 must be
    // sign-extended to stay -1, as zero extension would give 4294967295; a strlen of 2147483648
    // needs zero extension to stay positive. An unchanged result, such as malloc's pointer, skips
    // this.
    if (call->getType() != narrowed->getType() && !call->getType()->isVoidTy())
        result = positions[0] == 'u' ? b.CreateZExt(narrowed, call->getType())
                                     : b.CreateSExt(narrowed, call->getType());
    // Users move to the new value before the erase, because LLVM does not allow an instruction
    // that still has uses to be deleted.
    call->replaceAllUsesWith(result);
    call->eraseFromParent();
}

void adaptOne(llvm::Module& module, const NarrowedPrototype& prototype) {
    llvm::Function* host = module.getFunction(prototype.name);
    // A function the module defines itself keeps its own signature; only external declarations are
    // rewritten.
    if (!host || !host->isDeclaration()) return;
    llvm::FunctionType* wanted = narrowedType(host->getFunctionType(), prototype.positions);
    // LLVM keeps one object per function type in a context, so comparing pointers compares
    // signatures. A declaration already in the narrowed form is left alone.
    if (wanted == host->getFunctionType()) return;
    // The name has to be free first, or getOrInsertFunction would find the old declaration instead
    // of creating the narrowed one.
    host->setName(std::string(prototype.name) + ".host");
    llvm::FunctionCallee target = module.getOrInsertFunction(prototype.name, wanted);
    // Calls are gathered before any is rewritten, since rewriteCall erases them and would change
    // the user list during the walk. The callee test leaves out calls that merely pass the
    // function as an argument.
    std::vector<llvm::CallInst*> calls;
    for (llvm::User* user : host->users())
        if (auto* call = llvm::dyn_cast<llvm::CallInst>(user); call && call->getCalledOperand() == host)
            calls.push_back(call);
    for (llvm::CallInst* call : calls) rewriteCall(call, target, prototype.positions);
    // What is left takes the address (a table of references): it names the
    // real function.
    host->replaceAllUsesWith(target.getCallee());
    host->eraseFromParent();
}

}  // namespace

void adaptCLibraryToWasm32(llvm::Module& module) {
    for (const NarrowedPrototype& prototype : WASM32_PROTOTYPES) adaptOne(module, prototype);
}
