// Console, process and environment builtins: a line from standard input,
// ending the process, environment variables, shell commands and sleeping.

#include <llvm/IR/Intrinsics.h>

#include "codegen/builtin_registry.h"

namespace {

constexpr int64_t kInputBytes = 1024;  // the first buffer; it doubles as the line needs
constexpr int64_t kMillisecondsPerSecond = 1000;

}  // namespace

const BuiltinTable CONSOLE_BUILTINS = {
    {"உள்ளீடு", &LLVMGenerator::lowerConsoleInput},
    {"கேள்", &LLVMGenerator::lowerConsoleInput},
    {"வெளியேறு", &LLVMGenerator::lowerExit},
    {"நிறுத்து", &LLVMGenerator::lowerExit},
    {"சூழ்நிலை", &LLVMGenerator::lowerEnvironment},
    {"சுற்றுச்சூழல்", &LLVMGenerator::lowerEnvironment},
    {"கட்டளை", &LLVMGenerator::lowerCommand},
    {"இயக்கு", &LLVMGenerator::lowerCommand},
    {"தூங்கு", &LLVMGenerator::lowerSleep},
    {"தூங்கு_மில்லி", &LLVMGenerator::lowerSleep},
};

// Reads byte by byte from descriptor 0 so that nothing beyond the line is
// taken from the input: the next call continues where this one stopped.
// Carriage returns are dropped; the line feed ends the line and is not kept.
// A line of any length comes back whole: the buffer doubles when it is full.
llvm::Value* LLVMGenerator::lowerConsoleInput(const CallExpression& call, const std::string&) {
    if (!call.arguments.empty()) {
        if (llvm::Value* prompt = visitExpression(call.arguments[0].get())) {
            builder.CreateCall(rt.printf,
                               {builder.CreateGlobalString("%s", "fmt_s", 0, module.get()), textOfValue(prompt, call.arguments[0].get())});
            builder.CreateCall(rt.fflush, {llvm::ConstantPointerNull::get(builder.getPtrTy())});
        }
    }
    llvm::Type* i64 = builder.getInt64Ty();
    llvm::Type* i8 = builder.getInt8Ty();
    llvm::Type* ptr = builder.getPtrTy();
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    llvm::AllocaInst* buffer = createEntryBlockAlloca(function, "in_buf", ptr);
    llvm::AllocaInst* capacity = createEntryBlockAlloca(function, "in_cap", i64);
    llvm::AllocaInst* index = createEntryBlockAlloca(function, "in_idx", i64);
    llvm::AllocaInst* byte = createEntryBlockAlloca(function, "in_ch", i8);
    builder.CreateStore(builder.CreateCall(rt.malloc, {builder.getInt64(kInputBytes)}, "input_buf"), buffer);
    builder.CreateStore(builder.getInt64(kInputBytes), capacity);
    builder.CreateStore(builder.getInt64(0), index);

    auto block = [&](const char* name) { return llvm::BasicBlock::Create(context, name, function); };
    llvm::BasicBlock* loop = block("in_loop");
    llvm::BasicBlock* grow = block("in_grow");
    llvm::BasicBlock* doRead = block("in_doread");
    llvm::BasicBlock* body = block("in_body");
    llvm::BasicBlock* store = block("in_store");
    llvm::BasicBlock* step = block("in_step");
    llvm::BasicBlock* done = block("in_done");
    builder.CreateBr(loop);

    // One byte stays free for the terminating zero.
    builder.SetInsertPoint(loop);
    llvm::Value* at = builder.CreateLoad(i64, index);
    llvm::Value* room = builder.CreateSub(builder.CreateLoad(i64, capacity), builder.getInt64(1));
    builder.CreateCondBr(builder.CreateICmpSLT(at, room), doRead, grow);

    builder.SetInsertPoint(grow);
    llvm::Value* oldCapacity = builder.CreateLoad(i64, capacity);
    llvm::Value* newCapacity = builder.CreateMul(oldCapacity, builder.getInt64(2));
    llvm::Value* oldBuffer = builder.CreateLoad(ptr, buffer);
    llvm::Value* newBuffer = builder.CreateCall(rt.malloc, {newCapacity}, "input_grown");
    builder.CreateCall(rt.memcpy, {newBuffer, oldBuffer, builder.CreateLoad(i64, index)});
    builder.CreateCall(rt.free, {oldBuffer});
    builder.CreateStore(newBuffer, buffer);
    builder.CreateStore(newCapacity, capacity);
    builder.CreateBr(doRead);

    builder.SetInsertPoint(doRead);
    llvm::Value* got = builder.CreateCall(rt.read, {builder.getInt32(0), byte, builder.getInt64(1)});
    builder.CreateCondBr(builder.CreateICmpSGT(got, builder.getInt64(0)), body, done);

    builder.SetInsertPoint(body);
    llvm::Value* ch = builder.CreateLoad(i8, byte);
    builder.CreateCondBr(builder.CreateICmpEQ(ch, builder.getInt8('\n')), done, store);

    builder.SetInsertPoint(store);
    builder.CreateCondBr(builder.CreateICmpEQ(ch, builder.getInt8('\r')), loop, step);

    builder.SetInsertPoint(step);
    llvm::Value* position = builder.CreateLoad(i64, index);
    builder.CreateStore(ch, builder.CreateGEP(i8, builder.CreateLoad(ptr, buffer), position));
    builder.CreateStore(builder.CreateAdd(position, builder.getInt64(1)), index);
    builder.CreateBr(loop);

    builder.SetInsertPoint(done);
    llvm::Value* line = builder.CreateLoad(ptr, buffer);
    builder.CreateStore(builder.getInt8(0), builder.CreateGEP(i8, line, builder.CreateLoad(i64, index)));
    return line;
}

// exit() flushes standard output itself; the code after the call is never
// reached but stays well formed.
llvm::Value* LLVMGenerator::lowerExit(const CallExpression& call, const std::string&) {
    llvm::Value* status = builder.getInt32(0);
    if (!call.arguments.empty()) {
        llvm::Value* given = numericArgument(call, 0);
        status = given->getType()->isFloatingPointTy()
                     ? builder.CreateIntrinsic(llvm::Intrinsic::fptosi_sat, {builder.getInt32Ty(), given->getType()},
                                               {given})
                     : builder.CreateSExtOrTrunc(given, builder.getInt32Ty());
    }
    builder.CreateCall(rt.exit, {status});
    return builder.getInt64(0);
}

// Never a null address: a missing variable reads as the empty text.
llvm::Value* LLVMGenerator::lowerEnvironment(const CallExpression& call, const std::string&) {
    llvm::Value* name = call.arguments.empty() ? nullptr : visitExpression(call.arguments[0].get());
    if (!name) return builder.CreateGlobalString("", "env_empty", 0, module.get());
    llvm::Value* found = builder.CreateCall(rt.getenv, {textOfValue(name, call.arguments[0].get())});
    llvm::Value* empty = builder.CreateGlobalString("", "env_not_found", 0, module.get());
    return builder.CreateSelect(builder.CreateIsNull(found), empty, found);
}

// The command runs through the shell, after our own output has gone out. The
// result is the command's exit status, 128 + the signal when a signal ended
// it, or -1 when no shell could be started.
llvm::Value* LLVMGenerator::lowerCommand(const CallExpression& call, const std::string&) {
    llvm::Value* line = call.arguments.empty() ? nullptr : visitExpression(call.arguments[0].get());
    if (!line) return builder.getInt64(-1);
    llvm::Value* text = textOfValue(line, call.arguments[0].get());
    builder.CreateCall(rt.fflush, {llvm::ConstantPointerNull::get(builder.getPtrTy())});
    llvm::Value* wait = builder.CreateCall(rt.system, {text});
    llvm::Value* signal = builder.CreateAnd(wait, builder.getInt32(0x7f));
    llvm::Value* exited = builder.CreateAnd(builder.CreateLShr(wait, builder.getInt32(8)), builder.getInt32(0xff));
    llvm::Value* killed = builder.CreateAdd(signal, builder.getInt32(128));
    llvm::Value* status = builder.CreateSelect(builder.CreateICmpEQ(signal, builder.getInt32(0)), exited, killed);
    status = builder.CreateSelect(builder.CreateICmpEQ(wait, builder.getInt32(-1)), builder.getInt32(-1), status);
    return builder.CreateSExt(status, builder.getInt64Ty(), "command_status");
}

// Milliseconds travel as 64 bits; a count beyond the range saturates instead
// of wrapping into a short or negative sleep. Sleep itself treats negative
// counts as 0.
llvm::Value* LLVMGenerator::lowerSleep(const CallExpression& call, const std::string& calledName) {
    if (call.arguments.empty()) return builder.getInt64(0);
    bool seconds = calledName == "தூங்கு";
    llvm::Value* amount = numericArgument(call, 0);
    llvm::Type* i64 = builder.getInt64Ty();
    llvm::Value* milliseconds;
    if (amount->getType()->isFloatingPointTy()) {
        llvm::Value* decimal = decimalOf(amount);
        if (seconds) decimal = builder.CreateFMul(decimal, llvm::ConstantFP::get(builder.getDoubleTy(), 1000.0));
        milliseconds = builder.CreateIntrinsic(llvm::Intrinsic::fptosi_sat, {i64, builder.getDoubleTy()}, {decimal});
    } else {
        milliseconds = builder.CreateSExtOrTrunc(amount, i64);
        if (seconds) {
            llvm::Value* product = builder.CreateIntrinsic(llvm::Intrinsic::smul_fix_sat, {i64},
                                                           {milliseconds, builder.getInt64(kMillisecondsPerSecond),
                                                            builder.getInt32(0)});
            milliseconds = product;
        }
    }
    builder.CreateCall(rt.sleep, {milliseconds});
    return builder.getInt64(0);
}
