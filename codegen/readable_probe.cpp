// The run-time word-kind test reads memory at words that may just be
// integers. Every such read is guarded by this probe, so that printing or
// comparing an ordinary number that happens to fall in the address window
// never touches unmapped memory. The test stays a heuristic; only the crash
// goes.

#include <llvm/IR/Intrinsics.h>
#include <llvm/IR/IntrinsicsWebAssembly.h>

#include "codegen/llvm_generator.h"
#include "codegen/value_model.h"

namespace {

constexpr int kCloseOnExec = 02000000;  // O_CLOEXEC on Linux
constexpr int kSysWrite = 1;             // SYS_write on x86-64 Linux

// Native: the kernel copies `length` bytes from the address into a private
// pipe; it answers EFAULT instead of faulting when any of them is unreadable
// (PROT_NONE guard pages included), in memory runs and executables alike.
void emitPipeProbe(llvm::Module& module, llvm::Function* function) {
    llvm::LLVMContext& context = module.getContext();
    llvm::IRBuilder<> b(context);
    llvm::Type* i32 = b.getInt32Ty();
    llvm::Type* i64 = b.getInt64Ty();
    llvm::Type* ptr = b.getPtrTy();
    auto* fdsType = llvm::ArrayType::get(i32, 2);
    // Visible by name so that an in-memory run can close the pipe afterwards.
    auto* fds = new llvm::GlobalVariable(module, fdsType, false, llvm::GlobalValue::ExternalLinkage,
                                         llvm::ConstantAggregateZero::get(fdsType), valuemodel::kProbePipeName);
    // 0: not opened yet, 1: open, -1: could not be opened.
    auto* state = new llvm::GlobalVariable(module, i32, false, llvm::GlobalValue::ExternalLinkage,
                                           b.getInt32(0), valuemodel::kProbeStateName);
    llvm::FunctionCallee pipe2 = module.getOrInsertFunction("pipe2", i32, ptr, i32);
    // The raw system call rather than write(): a sanitizer's write() would check the
    // very bytes this probe exists to test, and report the probe itself.
    llvm::FunctionCallee syscall =
        module.getOrInsertFunction("syscall", llvm::FunctionType::get(i64, {i64}, true));
    llvm::FunctionCallee read = module.getFunction("read");

    auto* entry = llvm::BasicBlock::Create(context, "entry", function);
    auto* open = llvm::BasicBlock::Create(context, "open_pipe", function);
    auto* ready = llvm::BasicBlock::Create(context, "ready", function);
    auto* probe = llvm::BasicBlock::Create(context, "probe", function);
    auto* drain = llvm::BasicBlock::Create(context, "drain", function);
    auto* no = llvm::BasicBlock::Create(context, "unreadable", function);
    llvm::Value* address = function->getArg(0);
    llvm::Value* length = function->getArg(1);

    b.SetInsertPoint(entry);
    llvm::Value* scratch = b.CreateAlloca(llvm::ArrayType::get(b.getInt8Ty(), 16), nullptr, "scratch");
    llvm::Value* current = b.CreateLoad(i32, state);
    b.CreateCondBr(b.CreateICmpEQ(current, b.getInt32(0)), open, ready);

    b.SetInsertPoint(open);
    llvm::Value* rc = b.CreateCall(pipe2, {fds, b.getInt32(kCloseOnExec)});
    b.CreateStore(b.CreateSelect(b.CreateICmpEQ(rc, b.getInt32(0)), b.getInt32(1), b.getInt32(-1)), state);
    b.CreateBr(ready);

    b.SetInsertPoint(ready);
    llvm::Value* opened = b.CreateICmpEQ(b.CreateLoad(i32, state), b.getInt32(1));
    b.CreateCondBr(opened, probe, no);

    b.SetInsertPoint(probe);
    llvm::Value* writeEnd = b.CreateLoad(i32, b.CreateConstInBoundsGEP2_32(fdsType, fds, 0, 1));
    llvm::Value* written = b.CreateCall(syscall, {b.getInt64(kSysWrite), b.CreateSExt(writeEnd, i64),
                                                  b.CreateIntToPtr(address, ptr), length});
    b.CreateCondBr(b.CreateICmpEQ(written, length), drain, no);

    b.SetInsertPoint(drain);
    llvm::Value* readEnd = b.CreateLoad(i32, b.CreateConstInBoundsGEP2_32(fdsType, fds, 0, 0));
    b.CreateCall(read, {readEnd, scratch, length});
    b.CreateRet(b.getInt1(true));

    b.SetInsertPoint(no);
    b.CreateRet(b.getInt1(false));
}

// Web: linear memory has no holes; a read is safe below its current size.
void emitMemorySizeProbe(llvm::Module& module, llvm::Function* function) {
    llvm::LLVMContext& context = module.getContext();
    llvm::IRBuilder<> b(llvm::BasicBlock::Create(context, "entry", function));
    llvm::Function* memorySize =
        llvm::Intrinsic::getOrInsertDeclaration(&module, llvm::Intrinsic::wasm_memory_size, {b.getInt32Ty()});
    llvm::Value* pages = b.CreateCall(memorySize, {b.getInt32(0)});
    llvm::Value* bytes = b.CreateMul(b.CreateZExt(pages, b.getInt64Ty()), b.getInt64(65536));
    llvm::Value* end = b.CreateAdd(function->getArg(0), function->getArg(1));
    b.CreateRet(b.CreateICmpULE(end, bytes));
}

}  // namespace

void LLVMGenerator::emitReadableProbe(llvm::Function* function) {
    if (webTarget)
        emitMemorySizeProbe(*module, function);
    else
        emitPipeProbe(*module, function);
}
