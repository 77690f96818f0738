// Builtins on single elements: the index assignment the parser makes of
// container[key] = value, delete at a position, length, and the checked list
// read and write. Positions count from 0; a position outside the list is the
// run-time error 305 for reads and writes alike, while delete ignores it.

#include "codegen/builtin_registry.h"
#include "codegen/list_blocks.h"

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
    const Expression* argument = call.arguments[index].get();
    int line = argument->line ? argument->line : call.line;
    llvm::Value* value = visitExpression(argument);
    if (!value) பிழை("ஸெவோ-303", line, "பட்டியல் எதிர்பார்க்கப்பட்டது");
    llvm::Value* list = collectionAddress(value, argument, line);
    requireBlock(list, argument, kWordList);
    return list;
}

llvm::Value* LLVMGenerator::lowerSetIndex(const CallExpression& call, const std::string&) {
    if (call.arguments.size() != 3) return builder.getInt64(0);
    llvm::Value* container = visitExpression(call.arguments[0].get());
    if (!container) return nullptr;
    llvm::Value* key = visitExpression(call.arguments[1].get());
    if (!key) return nullptr;
    llvm::Value* value = visitExpression(call.arguments[2].get());
    if (!value) return nullptr;
    llvm::Value* word = toWord(value);
    storeIndexed(call.arguments[0].get(), container, key, word, call.line);
    return word;
}

llvm::Value* LLVMGenerator::lowerDeleteAt(const CallExpression& call, const std::string& calledName) {
    requireArguments(call, calledName, 2);
    llvm::Value* list = listArgument(call, 0);
    llvm::Value* index = visitExpression(call.arguments[1].get());
    if (!index) return builder.getInt64(0);
    builder.CreateCall(module->getFunction(kListRemoveAt), {list, indexWord(index)});
    return builder.getInt64(0);
}

// A list or map gives its count, a text its length in bytes (or what the web
// runtime counts), and anything else 0. The tag decides, not the recorded
// kind: a word read from a list can be any of them.
llvm::Value* LLVMGenerator::lowerLength(const CallExpression& call, const std::string&) {
    if (call.arguments.empty()) return builder.getInt64(0);
    const Expression* argument = call.arguments[0].get();
    int line = argument->line ? argument->line : call.line;
    llvm::Value* value = visitExpression(argument);
    if (!value) return builder.getInt64(0);
    HeldKind held = heldKindOf(argument);
    if (held == HeldKind::Structure || held == HeldKind::Date) பிழை("ஸெவோ-303", line, "நீளம் இல்லாத மதிப்பு");
    llvm::Type* i64 = builder.getInt64Ty();
    bool typedAddress = value->getType()->isPointerTy();
    if (!typedAddress && !(value->getType()->isIntegerTy() && !value->getType()->isIntegerTy(1)))
        பிழை("ஸெவோ-303", line, "நீளம் இல்லாத மதிப்பு");
    llvm::Value* address = typedAddress ? value : builder.CreateIntToPtr(builder.CreateSExtOrTrunc(value, i64),
                                                                          builder.getPtrTy());
    if (dynamic_cast<const ListLiteral*>(argument) || dynamic_cast<const MapLiteral*>(argument))
        return builder.CreateLoad(i64, address, "list_len");

    llvm::Function* function = builder.GetInsertBlock()->getParent();
    llvm::AllocaInst* result = createEntryBlockAlloca(function, "len_res", i64);
    builder.CreateStore(builder.getInt64(0), result);
    auto* counted = llvm::BasicBlock::Create(context, "len_block", function);
    auto* other = llvm::BasicBlock::Create(context, "len_other", function);
    auto* text = llvm::BasicBlock::Create(context, "len_text", function);
    auto* done = llvm::BasicBlock::Create(context, "len_done", function);
    llvm::Value* kind = wordKindOf(address);
    builder.CreateCondBr(builder.CreateICmpSGE(kind, builder.getInt64(kWordList)), counted, other);

    builder.SetInsertPoint(counted);
    builder.CreateStore(builder.CreateLoad(i64, address, "list_len"), result);
    builder.CreateBr(done);

    // A text value that the word test calls a number (an empty text, one
    // that starts with a line end) is still a text when it is readable.
    builder.SetInsertPoint(other);
    llvm::Value* isText = builder.CreateICmpEQ(kind, builder.getInt64(kWordText));
    if (typedAddress) {
        llvm::Value* word = builder.CreatePtrToInt(address, i64);
        llvm::Value* readable = builder.CreateCall(module->getFunction("__tamil_readable"), {word, builder.getInt64(1)});
        isText = builder.CreateOr(isText, builder.CreateAnd(builder.CreateIsNotNull(address), readable));
    }
    builder.CreateCondBr(isText, text, done);

    builder.SetInsertPoint(text);
    llvm::Value* length;
    if (webTarget) {
        llvm::FunctionCallee measure =
            module->getOrInsertFunction("zelvo_ui_str_len", builder.getInt32Ty(), builder.getPtrTy());
        length = builder.CreateZExt(builder.CreateCall(measure, {address}), i64);
    } else {
        length = builder.CreateCall(module->getFunction("strlen"), {address});
    }
    builder.CreateStore(length, result);
    builder.CreateBr(done);

    builder.SetInsertPoint(done);
    return builder.CreateLoad(i64, result, "length");
}

llvm::Value* LLVMGenerator::lowerListRead(const CallExpression& call, const std::string& calledName) {
    requireArguments(call, calledName, 2);
    llvm::Value* list = listArgument(call, 0);
    llvm::Value* index = visitExpression(call.arguments[1].get());
    if (!index) பிழை("ஸெவோ-303", call.line, "குறியீடு எதிர்பார்க்கப்பட்டது");
    return readListElement(list, indexWord(index));
}

llvm::Value* LLVMGenerator::lowerListWrite(const CallExpression& call, const std::string& calledName) {
    requireArguments(call, calledName, 3);
    llvm::Value* list = listArgument(call, 0);
    llvm::Value* index = visitExpression(call.arguments[1].get());
    llvm::Value* value = visitExpression(call.arguments[2].get());
    if (!index || !value) return builder.getInt64(0);
    llvm::Value* word = toWord(value);
    writeListElement(list, indexWord(index), word);
    return word;
}
