// File and folder builtins. The folder calls are C library calls made in
// place; reading, writing, testing, measuring, copying and renaming go through
// the small native runtime (runtime/native/files.c), which treats only
// regular files as files and never replaces a target by surprise. Every
// failure becomes the builtin's result: an empty text, -1, or false.

#include "codegen/builtin_registry.h"

namespace {

constexpr int64_t kFolderPathBytes = 1024;
constexpr int32_t kFolderMode = 0755;

}  // namespace

const BuiltinTable FILE_BUILTINS = {
    {"கோப்பு_எழுது", &LLVMGenerator::lowerFileWrite},
    {"கோப்பு_சேர்", &LLVMGenerator::lowerFileWrite},
    {"கோப்பு_படி", &LLVMGenerator::lowerFileRead},
    {"கோப்பு_அழி", &LLVMGenerator::lowerFileDelete},
    {"கோப்பு_உள்ளதா", &LLVMGenerator::lowerFileExists},
    {"கோப்பு_அளவு", &LLVMGenerator::lowerFileSize},
    {"கோப்பு_பெயர்மாற்று", &LLVMGenerator::lowerFileRename},
    {"கோப்பு_நகல்", &LLVMGenerator::lowerFileCopy},
    {"கோப்பகம்_உருவாக்கு", &LLVMGenerator::lowerFolderCreate},
    {"கோப்பகம்_நீக்கு", &LLVMGenerator::lowerFolderRemove},
    {"தற்போதைய_பாதை", &LLVMGenerator::lowerCurrentFolder},
};

// Writes (or appends) the text through the native runtime: 0 when all of it
// reached the file, -1 when not, and never a file left cut short.
llvm::Value* LLVMGenerator::lowerFileWrite(const CallExpression& call, const std::string& calledName) {
    requireArguments(call, calledName, 2);
    llvm::Value* path = textArgument(call, 0);
    llvm::Value* text = textArgument(call, 1);
    llvm::FunctionCallee write = webRuntime("zelvo_file_write");
    const bool append = calledName != "கோப்பு_எழுது";
    return builder.CreateCall(write, {path, text, builder.getInt32(append ? 1 : 0)}, "file_written");
}

llvm::Value* LLVMGenerator::lowerFileRead(const CallExpression& call, const std::string& calledName) {
    requireArguments(call, calledName, 1);
    llvm::Value* path = textArgument(call, 0);
    llvm::FunctionCallee read = webRuntime("zelvo_file_read");
    return builder.CreateCall(read, {path}, "file_content");
}

// unlink, not remove: a folder is never deleted as a file.
llvm::Value* LLVMGenerator::lowerFileDelete(const CallExpression& call, const std::string& calledName) {
    requireArguments(call, calledName, 1);
    llvm::Value* path = textArgument(call, 0);
    llvm::FunctionCallee unlink = webRuntime("unlink");
    return builder.CreateICmpEQ(builder.CreateCall(unlink, {path}), builder.getInt32(0));
}

llvm::Value* LLVMGenerator::lowerFileExists(const CallExpression& call, const std::string& calledName) {
    requireArguments(call, calledName, 1);
    llvm::Value* path = textArgument(call, 0);
    llvm::FunctionCallee exists = webRuntime("zelvo_file_exists");
    return builder.CreateICmpNE(builder.CreateCall(exists, {path}), builder.getInt32(0));
}

llvm::Value* LLVMGenerator::lowerFileSize(const CallExpression& call, const std::string& calledName) {
    requireArguments(call, calledName, 1);
    llvm::Value* path = textArgument(call, 0);
    llvm::FunctionCallee size = webRuntime("zelvo_file_size");
    return builder.CreateCall(size, {path}, "file_sz");
}

llvm::Value* LLVMGenerator::lowerFileRename(const CallExpression& call, const std::string& calledName) {
    requireArguments(call, calledName, 2);
    llvm::Value* from = textArgument(call, 0);
    llvm::Value* to = textArgument(call, 1);
    llvm::FunctionCallee rename = webRuntime("zelvo_file_rename");
    return builder.CreateICmpNE(builder.CreateCall(rename, {from, to}), builder.getInt32(0));
}

llvm::Value* LLVMGenerator::lowerFileCopy(const CallExpression& call, const std::string& calledName) {
    requireArguments(call, calledName, 2);
    llvm::Value* source = textArgument(call, 0);
    llvm::Value* target = textArgument(call, 1);
    llvm::FunctionCallee copy = webRuntime("zelvo_file_copy");
    return builder.CreateICmpNE(builder.CreateCall(copy, {source, target}), builder.getInt32(0), "cp_res");
}

llvm::Value* LLVMGenerator::lowerFolderCreate(const CallExpression& call, const std::string& calledName) {
    requireArguments(call, calledName, 1);
    llvm::Value* path = textArgument(call, 0);
    llvm::Value* made = builder.CreateCall(rt.mkdir, {path, builder.getInt32(kFolderMode)});
    return builder.CreateICmpEQ(made, builder.getInt32(0));
}

llvm::Value* LLVMGenerator::lowerFolderRemove(const CallExpression& call, const std::string& calledName) {
    requireArguments(call, calledName, 1);
    llvm::Value* path = textArgument(call, 0);
    return builder.CreateICmpEQ(builder.CreateCall(rt.rmdir, {path}), builder.getInt32(0));
}

// A path longer than the buffer gives the empty text, never an unended one.
llvm::Value* LLVMGenerator::lowerCurrentFolder(const CallExpression&, const std::string&) {
    llvm::Value* buffer = builder.CreateCall(rt.malloc, {builder.getInt64(kFolderPathBytes)});
    llvm::Value* got = builder.CreateCall(rt.getcwd, {buffer, builder.getInt64(kFolderPathBytes)});
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* failed = llvm::BasicBlock::Create(context, "cwd_fail", function);
    auto* done = llvm::BasicBlock::Create(context, "cwd_done", function);
    builder.CreateCondBr(builder.CreateIsNull(got), failed, done);
    builder.SetInsertPoint(failed);
    builder.CreateStore(builder.getInt8(0), buffer);
    builder.CreateBr(done);
    builder.SetInsertPoint(done);
    return buffer;
}
