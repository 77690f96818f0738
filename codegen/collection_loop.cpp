// The collection form of the for statement: the loop variable takes each
// element of a list, or each key of a map, in order. The count is read once,
// before the loop, so elements appended by the body are not visited; the
// storage is read at every step, as an append in the body may replace it.

#include "codegen/llvm_generator.h"
#include "codegen/value_model.h"

void LLVMGenerator::lowerCollectionLoop(const ForStatement* statement) {
    llvm::Value* iterable = visitExpression(statement->iterable.get());
    if (!iterable) return;
    int line = statement->iterable->line ? statement->iterable->line : statement->line;
    llvm::Value* block = collectionAddress(iterable, statement->iterable.get(), line);
    llvm::Type* i64 = builder.getInt64Ty();
    llvm::Function* function = builder.GetInsertBlock()->getParent();

    // A map is walked by its keys: pair i's key at word 3i of the storage.
    llvm::Value* kind = collectionKindOf(iterable, statement->iterable.get());
    requireCollection(kind);
    llvm::Value* isMap = builder.CreateICmpEQ(kind, builder.getInt64(valuemodel::kMap), "col_is_map");
    llvm::Value* count = builder.CreateLoad(i64, block, "col_len");

    const std::string& name = statement->variable.value;
    llvm::AllocaInst* index = createEntryBlockAlloca(function, "loop_idx", i64);
    llvm::AllocaInst* variable = createEntryBlockAlloca(function, name, valueType());
    builder.CreateStore(builder.getInt64(0), index);
    auto earlierSlot = namedValues.find(name);
    llvm::AllocaInst* savedSlot = earlierSlot == namedValues.end() ? nullptr : earlierSlot->second;
    auto earlierKind = variableTypes.find(name);
    bool hadKind = earlierKind != variableTypes.end();
    VarType savedKind = hadKind ? earlierKind->second : VarType::Auto;
    namedValues[name] = variable;
    variableTypes[name] = VarType::Auto;

    auto* condition = llvm::BasicBlock::Create(context, "மடக்கு_நிபந்தனை", function);
    builder.CreateBr(condition);
    builder.SetInsertPoint(condition);
    llvm::Value* i = builder.CreateLoad(i64, index);
    llvm::Value* more = builder.CreateICmpSLT(i, count, "cmp_col_loop");
    auto* body = llvm::BasicBlock::Create(context, "மடக்கு_உடல்", function);
    auto* end = llvm::BasicBlock::Create(context, "மடக்கு_முடிவு", function);
    builder.CreateCondBr(more, body, end);

    builder.SetInsertPoint(body);
    // A map's form word is that of pairs, so reading it as a list stays
    // within its storage; a list reads its first word in place of a key.
    llvm::Value* element = loadListElement(block, i);
    llvm::Value* keyAt =
        builder.CreateSelect(isMap, builder.CreateMul(i, builder.getInt64(valuemodel::kPairWords)), builder.getInt64(0));
    llvm::Value* key = builder.CreateLoad(i64, builder.CreateGEP(i64, elementStorage(block), keyAt), "col_key");
    builder.CreateStore(makeValue(builder.CreateSelect(isMap, builder.getInt64(valuemodel::kText), kindOf(element)),
                                  builder.CreateSelect(isMap, key, payloadOf(element))),
                        variable);
    auto* step = llvm::BasicBlock::Create(context, "மடக்கு_படி");
    loopStack.emplace_back(step, end);
    if (statement->body)
        for (const auto& inner : statement->body->statements) visitStatement(inner.get());
    loopStack.pop_back();
    if (blockIsOpen()) builder.CreateBr(step);

    step->insertInto(function);
    builder.SetInsertPoint(step);
    builder.CreateStore(builder.CreateAdd(builder.CreateLoad(i64, index), builder.getInt64(1), "next_col_idx"), index);
    builder.CreateBr(condition);

    end->moveAfter(step);
    builder.SetInsertPoint(end);
    if (savedSlot)
        namedValues[name] = savedSlot;
    else
        namedValues.erase(name);
    if (hadKind)
        variableTypes[name] = savedKind;
    else
        variableTypes.erase(name);
}
