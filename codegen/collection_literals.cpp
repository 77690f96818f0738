// List and map literals: a new tagged block, its count, then every element
// (or key and value) as a pair of kind and payload. An element that gives no
// value leaves the integer 0 rather than whatever the allocator handed out.
// Blocks are zero-filled and record their room, so that appends can grow them.

#include "codegen/llvm_generator.h"
#include "codegen/value_model.h"

namespace {

using namespace valuemodel;

}  // namespace

llvm::FunctionCallee LLVMGenerator::blockAllocator() { return rt.allocate; }

// Allocates a block of `bytes` (tag, count and room) plus the hidden index
// and room words before it, zero-filled; writes room, tag and count, and
// returns the value: the address of the count word.
llvm::Value* LLVMGenerator::newTaggedBlock(uint64_t bytes, uint64_t tag, uint64_t count, const char* rawName,
                                           const char* valueName) {
    llvm::Type* i64 = builder.getInt64Ty();
    uint64_t room = bytes / 8 - 2;
    uint64_t total = bytes + 16;
    llvm::Value* raw = builder.CreateCall(blockAllocator(), {builder.getInt64(total)}, rawName);
    builder.CreateMemSet(raw, builder.getInt8(0), builder.getInt64(total), llvm::MaybeAlign(8));
    builder.CreateStore(builder.getInt64(room), builder.CreateGEP(i64, raw, builder.getInt64(1)));
    builder.CreateStore(builder.getInt64(tag), builder.CreateGEP(i64, raw, builder.getInt64(2)));
    llvm::Value* value = builder.CreateGEP(i64, raw, builder.getInt64(3), valueName);
    builder.CreateStore(builder.getInt64(count), value);
    return value;
}

void LLVMGenerator::storeElement(llvm::Value* block, uint64_t index, const Expression* expression) {
    llvm::Value* value = visitExpression(expression);
    if (!value) return;
    storeValue(toValue(value, expression), builder.CreateGEP(builder.getInt64Ty(), block, builder.getInt64(index)));
}

llvm::Value* LLVMGenerator::visitListLiteral(const ListLiteral* literal) {
    uint64_t n = literal->elements.size();
    // Room for what it holds; appends double it.
    uint64_t bytes = 16 + 8 * kElementWords * n;
    llvm::Value* list = newTaggedBlock(bytes, kListTag, n, "raw_list_mem", "list_mem");
    for (uint64_t k = 0; k < n; ++k) storeElement(list, 1 + kElementWords * k, literal->elements[k].get());
    return list;
}

llvm::Value* LLVMGenerator::visitMapLiteral(const MapLiteral* literal) {
    uint64_t n = literal->entries.size();
    uint64_t bytes = 16 + 8 * kPairWords * n;
    llvm::Value* map = newTaggedBlock(bytes, kMapTag, n, "raw_map_mem", "map_mem");
    for (uint64_t k = 0; k < n; ++k) {
        const auto& [key, valueExpression] = literal->entries[k];
        llvm::Value* keyText = builder.CreateGlobalString(key, "map_key", 0, module.get());
        builder.CreateStore(builder.CreatePtrToInt(keyText, builder.getInt64Ty()),
                            builder.CreateGEP(builder.getInt64Ty(), map, builder.getInt64(1 + kPairWords * k)));
        storeElement(map, 2 + kPairWords * k, valueExpression.get());
    }
    return map;
}
