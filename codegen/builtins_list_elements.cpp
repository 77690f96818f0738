// Builtins on single elements: the index assignment the parser makes of
// container[key] = value, delete at a position, length, and the checked list
// read and write. Positions count from 0; a position outside the list is the
// run-time error 305 for reads and writes alike, while delete ignores it.

#include "codegen/builtin_registry.h"
#include "codegen/list_blocks.h"
#include "parser/expression_copy.h"

// Generates the code that reads, writes or deletes one element, or asks for a length. The list
// builtins send their first argument through listArgument, which gives the list's address behind a
// check of its tag, and then pass that address and the index on. Length is settled while compiling
// if the kind is known; otherwise the generated code branches on the kind at run time and collects
// the answer in a stack slot. Index assignment takes its own path: it does no list check here and
// leaves the store to storeIndexed.
const BuiltinTable INDEX_STORE_BUILTINS = {
    {"_set_index_internal", &LLVMGenerator::lowerSetIndex},
};

const BuiltinTable LIST_ELEMENT_BUILTINS = {
    {"நீக்கு", &LLVMGenerator::lowerDeleteAt},
    {"நீளம்", &LLVMGenerator::lowerLength},
    {"எடு", &LLVMGenerator::lowerListRead},
    {"வை", &LLVMGenerator::lowerListWrite},
};

namespace {

using namespace listblocks;

}  // namespace

// Argument `index` as a list: its address once the tag says it is one.
llvm::Value* LLVMGenerator::listArgument(const CallExpression& call, std::size_t index) {
    // The index is not checked against the argument count, so callers make sure first that the
    // argument exists, as the handlers here do with requireArguments.
    const Expression* argument = call.arguments[index].get();
    int line = argument->line ? argument->line : call.line;
    llvm::Value* value = visitExpression(argument);
    // This error is raised while compiling, when the expression gives no value at all; a value of
    // the wrong kind is left to requireBlock.
    if (!value) பிழை("ஸெவோ-303", line, "பட்டியல் எதிர்பார்க்கப்பட்டது");
    return requireBlock(value, argument, valuemodel::kList, line);
}

llvm::Value* LLVMGenerator::lowerSetIndex(const CallExpression& call, const std::string&) {
    // The three arguments are container, key and assigned value; with another count nothing is
    // evaluated.
    if (call.arguments.size() != 3) return builder.getInt64(0);
    llvm::Value* container = visitExpression(call.arguments[0].get());
    if (!container) return nullptr;
    llvm::Value* key = visitExpression(call.arguments[1].get());
    if (!key) return nullptr;
    // These three objects are built once container and key have their values, and they live until
    // the function returns, so they span both the evaluation of the assigned value and the store.
    TargetPart object(*this, kTargetObjectName, call.arguments[0].get(), container);
    TargetPart position(*this, kTargetKeyName, call.arguments[1].get(), key);
    RememberedPair pair(*this, call.arguments[0].get(), call.arguments[1].get(), call.arguments[2].get());
    llvm::Value* value = assignedValue(call.arguments[2].get(), call.line);
    value = toValue(value, call.arguments[2].get());
    // The container and key values from above are passed along, so neither expression is evaluated
    // a second time for the store.
    storeIndexed(call.arguments[0].get(), container, key, value, call.line);
    return value;
}

llvm::Value* LLVMGenerator::lowerDeleteAt(const CallExpression& call, const std::string& calledName) {
    requireArguments(call, calledName, 2);
    llvm::Value* list = listArgument(call, 0);
    llvm::Value* index = visitExpression(call.arguments[1].get());
    // The code that evaluates and checks the list has already been emitted here; only the removal
    // is left out.
    if (!index) return builder.getInt64(0);
    builder.CreateCall(rt.listRemoveAt, {list, indexWord(index)});
    return builder.getInt64(0);
}

// A list or map gives its count, a text its length in characters, and
// anything else 0.
llvm::Value* LLVMGenerator::lowerLength(const CallExpression& call, const std::string&) {
    if (call.arguments.empty()) return builder.getInt64(0);
    const Expression* argument = call.arguments[0].get();
    int line = argument->line ? argument->line : call.line;
    llvm::Value* value = visitExpression(argument);
    if (!value) return builder.getInt64(0);
    // Passing false makes a number or truth value count as 0 instead of stopping the program.
    return lengthOf(value, argument, line, false);
}

llvm::Value* LLVMGenerator::textLength(llvm::Value* text) { return builder.CreateCall(rt.textLength, {text}, "text_len"); }

// `strict`: a value with no length is the run-time error 303 rather than 0.
llvm::Value* LLVMGenerator::lengthOf(llvm::Value* value, const Expression* expression, int line, bool strict) {
    using namespace valuemodel;
    // A structure or date is refused while compiling, whatever `strict` says; the flag only
    // decides the cases below.
    HeldKind held = heldKindOf(expression);
    if (held == HeldKind::Structure || held == HeldKind::Date) பிழை("ஸெவோ-303", line, "நீளம் இல்லாத மதிப்பு");
    llvm::Type* i64 = builder.getInt64Ty();
    bool pair = isValue(value);
    if (!pair && !value->getType()->isPointerTy()) {
        // The condition is the one that fails, so a constant true makes the error certain. The 0
        // returned after it still gives the caller an integer to build on.
        if (strict) emitRuntimeCheck(builder.getTrue(), "வகை_பிழை", "வகை_சரி", kNoLength, "err_len", "err_len_msg");
        return builder.getInt64(0);
    }
    if (!pair && held == HeldKind::Text) return textLength(value);
    // Forming the address reads nothing, so it may be done before the kind is known. Memory is
    // touched only on the paths where the kind is a list, a map or a text.
    llvm::Value* address = pair ? builder.CreateIntToPtr(payloadOf(value), builder.getPtrTy()) : value;
    llvm::Value* kind = collectionKindOf(value, expression);
    // If the kind is already a constant for list or map, no branches are needed: the count is the
    // 64-bit word at the start of the block.
    if (auto* known = llvm::dyn_cast<llvm::ConstantInt>(kind))
        if (known->getSExtValue() == kList || known->getSExtValue() == kMap)
            return builder.CreateLoad(i64, address, "list_len");

    llvm::Function* function = builder.GetInsertBlock()->getParent();
    llvm::AllocaInst* result = createEntryBlockAlloca(function, "len_res", i64);
    // The 0 is stored ahead of the branch, so the path through len_none needs no store of its own.
    builder.CreateStore(builder.getInt64(0), result);
    auto* counted = llvm::BasicBlock::Create(context, "len_block", function);
    auto* other = llvm::BasicBlock::Create(context, "len_other", function);
    auto* text = llvm::BasicBlock::Create(context, "len_text", function);
    auto* none = llvm::BasicBlock::Create(context, "len_none", function);
    auto* done = llvm::BasicBlock::Create(context, "len_done", function);
    llvm::Value* block = builder.CreateOr(builder.CreateICmpEQ(kind, builder.getInt64(kList)),
                                          builder.CreateICmpEQ(kind, builder.getInt64(kMap)));
    builder.CreateCondBr(block, counted, other);

    builder.SetInsertPoint(counted);
    builder.CreateStore(builder.CreateLoad(i64, address, "list_len"), result);
    builder.CreateBr(done);

    builder.SetInsertPoint(other);
    // A text with a null address is kept away from the runtime call and goes to len_none, where it
    // counts 0.
    llvm::Value* isText = builder.CreateAnd(builder.CreateICmpEQ(kind, builder.getInt64(kText)),
                                            builder.CreateIsNotNull(address));
    builder.CreateCondBr(isText, text, none);

    builder.SetInsertPoint(text);
    builder.CreateStore(textLength(address), result);
    builder.CreateBr(done);

    builder.SetInsertPoint(none);
    if (strict) {
        // Null texts arrive here too, so the check looks at the kind again and lets them keep
        // their 0 even under `strict`.
        llvm::Value* noText = builder.CreateICmpNE(kind, builder.getInt64(kText));
        emitRuntimeCheck(noText, "வகை_பிழை", "வகை_சரி", kNoLength, "err_len", "err_len_msg");
    }
    // The check may have moved the insert point to another block, so the jump goes to whichever
    // block is open now; a block takes only one terminator.
    if (blockIsOpen()) builder.CreateBr(done);

    builder.SetInsertPoint(done);
    return builder.CreateLoad(i64, result, "length");
}

llvm::Value* LLVMGenerator::lowerListRead(const CallExpression& call, const std::string& calledName) {
    requireArguments(call, calledName, 2);
    llvm::Value* list = listArgument(call, 0);
    llvm::Value* index = visitExpression(call.arguments[1].get());
    // A read has to yield an element, so an index without a value is an error here, while delete
    // and write give 0.
    if (!index) பிழை("ஸெவோ-303", call.line, "குறியீடு எதிர்பார்க்கப்பட்டது");
    return readListElement(list, indexWord(index));
}

llvm::Value* LLVMGenerator::lowerListWrite(const CallExpression& call, const std::string& calledName) {
    requireArguments(call, calledName, 3);
    llvm::Value* list = listArgument(call, 0);
    llvm::Value* index = visitExpression(call.arguments[1].get());
    llvm::Value* value = visitExpression(call.arguments[2].get());
    if (!index || !value) return builder.getInt64(0);
    // The element is stored together with its kind, and that same converted value is the result of
    // the call.
    value = toValue(value, call.arguments[2].get());
    writeListElement(list, indexWord(index), value);
    return value;
}
