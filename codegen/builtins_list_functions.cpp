// The function forms of the list operations: the list is the first argument.
// Reverse, sort, pop and append work in place; concatenation makes a new
// list; append gives the list back.

#include "codegen/builtin_registry.h"
#include "codegen/list_blocks.h"

// Generates the code for list operations written as plain function calls. Apart from the set form,
// the handlers check the argument count and get the list's address from listArgument before
// calling the runtime. An element crosses into the runtime as a kind and a payload: append passes
// the two separately, and pop gets its element back through a stack slot. The set form ends in the
// same writeListElement as the checked list write.
const BuiltinTable LIST_FUNCTION_BUILTINS = {
    {"தலைகீழ்", &LLVMGenerator::lowerListReverse},
    {"வரிசைப்படுத்து", &LLVMGenerator::lowerListSort},
    {"இணை", &LLVMGenerator::lowerListConcat},
    {"கடைசி_நீக்கு", &LLVMGenerator::lowerListPop},
    {"சேர்", &LLVMGenerator::lowerListAppend},
    {"பட்டியல்_சேர்", &LLVMGenerator::lowerListAppend},
    {"அமை", &LLVMGenerator::lowerListSet},
    {"பட்டியல்_அமை", &LLVMGenerator::lowerListSet},
};

namespace {

using namespace listblocks;

}  // namespace

llvm::Value* LLVMGenerator::lowerListReverse(const CallExpression& call, const std::string& calledName) {
    requireArguments(call, calledName, 1);
    return builder.CreateCall(rt.listReverse, {listArgument(call, 0)}, "reversed");
}

llvm::Value* LLVMGenerator::lowerListSort(const CallExpression& call, const std::string& calledName) {
    requireArguments(call, calledName, 1);
    return builder.CreateCall(rt.listSort, {listArgument(call, 0)}, "sorted");
}

llvm::Value* LLVMGenerator::lowerListConcat(const CallExpression& call, const std::string& calledName) {
    requireArguments(call, calledName, 2);
    // Separate statements fix the order: the first list is evaluated and checked before the
    // second.
    llvm::Value* first = listArgument(call, 0);
    llvm::Value* second = listArgument(call, 1);
    return builder.CreateCall(rt.listConcat, {first, second}, "joined");
}

llvm::Value* LLVMGenerator::lowerListPop(const CallExpression& call, const std::string& calledName) {
    requireArguments(call, calledName, 1);
    return popElement(listArgument(call, 0));
}

llvm::Value* LLVMGenerator::lowerListAppend(const CallExpression& call, const std::string& calledName) {
    requireArguments(call, calledName, 2);
    llvm::Value* list = listArgument(call, 0);
    llvm::Value* value = visitExpression(call.arguments[1].get());
    // The list is returned even with nothing to append, so an enclosing call still receives one.
    if (!value) return list;
    value = toValue(value, call.arguments[1].get());
    // kindOf and payloadOf take a value apart, which is why toValue has to run first.
    builder.CreateCall(module->getFunction(kListPush), {list, kindOf(value), payloadOf(value)});
    return list;
}

llvm::Value* LLVMGenerator::lowerListSet(const CallExpression& call, const std::string&) {
    if (call.arguments.size() < 3) return builder.getInt64(0);
    const Expression* argument = call.arguments[0].get();
    int line = argument->line ? argument->line : call.line;
    llvm::Value* container = visitExpression(argument);
    llvm::Value* index = visitExpression(call.arguments[1].get());
    llvm::Value* value = visitExpression(call.arguments[2].get());
    if (!container || !index || !value) return builder.getInt64(0);
    // The list check comes after all three arguments, so the index and value are evaluated even if
    // the first argument turns out not to be a list.
    llvm::Value* list = requireBlock(container, argument, valuemodel::kList, line);
    value = toValue(value, call.arguments[2].get());
    writeListElement(list, indexWord(index), value);
    return value;
}

llvm::Value* LLVMGenerator::popElement(llvm::Value* list) {
    // The runtime writes the removed element into this slot, and the load below must follow that
    // call.
    llvm::AllocaInst* out = createEntryBlockAlloca(builder.GetInsertBlock()->getParent(), "popped", valueType());
    builder.CreateCall(rt.listPop, {list, out});
    return builder.CreateLoad(valueType(), out, "popped_value");
}
