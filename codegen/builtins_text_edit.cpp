// Substring, replace and split, all three the runtime's.
// Arguments of any kind become texts as
// the other library builtins make them.

#include "codegen/builtin_registry.h"
#include "codegen/list_blocks.h"

// Replace stands after substring; a builtin of an earlier family with the
// same name is found first.
const BuiltinTable TEXT_EDIT_BUILTINS = {
    {"பகுதி", &LLVMGenerator::lowerSubstring},
    {"மாற்று", &LLVMGenerator::lowerReplace},
    {"பிரி", &LLVMGenerator::lowerSplit},
};

namespace {

constexpr int64_t kWholeLength = 1000000000;

}  // namespace

// Start and length count characters; a negative start counts from 0 and a
// length of 0 or less gives an empty text.
llvm::Value* LLVMGenerator::lowerSubstring(const CallExpression& call, const std::string&) {
    if (call.arguments.empty()) return builder.CreateGlobalString("", "empty_sub", 0, module.get());
    llvm::Value* text = textArgument(call, 0);
    llvm::Value* start = call.arguments.size() >= 2 ? integerArgument(call, 1) : builder.getInt64(0);
    llvm::Value* length = call.arguments.size() >= 3 ? integerArgument(call, 2) : builder.getInt64(kWholeLength);
    start = builder.CreateSelect(builder.CreateICmpSLT(start, builder.getInt64(0)), builder.getInt64(0), start);
    return builder.CreateCall(rt.textPart, {text, start, length}, "sub_res");
}

llvm::Value* LLVMGenerator::lowerReplace(const CallExpression& call, const std::string&) {
    if (call.arguments.size() < 3) return builder.CreateGlobalString("", "rep_empty", 0, module.get());
    llvm::Value* text = textArgument(call, 0);
    llvm::Value* old = textArgument(call, 1);
    llvm::Value* with = textArgument(call, 2);
    return builder.CreateCall(rt.textReplace, {text, old, with}, "rep_res");
}

// Without arguments the result is an empty text, not a list.
llvm::Value* LLVMGenerator::lowerSplit(const CallExpression& call, const std::string&) {
    if (call.arguments.empty())  // no text: no pieces
        return builder.CreateCall(rt.blockAlloc,
                                  {builder.getInt64(2 * valuemodel::kElementWords), builder.getInt64(valuemodel::kListTag),
                                   builder.getInt64(0)},
                                  "spl_empty");
    llvm::Value* text = textArgument(call, 0);
    llvm::Value* delimiter = call.arguments.size() >= 2 ? textArgument(call, 1)
                                                        : builder.CreateGlobalString(" ", "spl_spc", 0, module.get());
    // A file's text read in the argument itself is held by nothing else.
    auto* read = dynamic_cast<const CallExpression*>(call.arguments[0].get());
    auto* name = read ? dynamic_cast<const VariableAccess*>(read->callee.get()) : nullptr;
    bool fresh = target->nativeRuntime && name && findBuiltin(name->name) == &LLVMGenerator::lowerFileRead;
    return builder.CreateCall(fresh ? rt.textSplitFresh : rt.textSplit, {text, delimiter}, "spl_list");
}
