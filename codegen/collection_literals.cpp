// List and map literals: a new header with its storage right after it, then
// every element (or key and value). A list whose elements the compiler knows
// to be all integers, all decimals or all truths holds their payloads alone;
// any other holds pairs of kind and payload. An element that gives no value
// leaves the integer 0 rather than whatever the allocator handed out. Blocks
// are zero-filled and record their room, so that appends can grow them.

#include "codegen/list_blocks.h"
#include "codegen/llvm_generator.h"
#include "codegen/value_model.h"

namespace {

using namespace valuemodel;

int64_t knownKind(llvm::Type* type) {
    if (type->isIntegerTy(1)) return kBoolean;
    if (type->isIntegerTy()) return kInteger;
    if (type->isFloatingPointTy()) return kDecimal;
    return -1;
}

// The form of a list of these elements, known before any is stored.
int64_t literalForm(const std::vector<llvm::Value*>& values) {
    if (values.empty() || !values[0]) return ZV_FORM_PAIRS;
    int64_t kind = knownKind(values[0]->getType());
    for (llvm::Value* value : values)
        if (!value || knownKind(value->getType()) != kind) return ZV_FORM_PAIRS;
    return kind < 0 ? ZV_FORM_PAIRS : kind + 1;
}

}  // namespace

llvm::FunctionCallee LLVMGenerator::blockAllocator() { return rt.allocate; }

// One allocation, zero-filled by the allocator: the header, then `room` words of storage.
std::pair<llvm::Value*, llvm::Value*> LLVMGenerator::newTaggedBlock(uint64_t room, uint64_t tag, uint64_t count,
                                                                    const char* rawName, const char* valueName) {
    using namespace listblocks;
    llvm::Type* i64 = builder.getInt64Ty();
    uint64_t header = tag == kMapTag ? kMapHeaderWords : kListHeaderWords;
    uint64_t total = 8 * (header + room);
    llvm::Value* raw = builder.CreateCall(blockAllocator(), {builder.getInt64(total)}, rawName);
    builder.CreateStore(builder.getInt64(tag), raw);
    llvm::Value* value = builder.CreateConstGEP1_64(i64, raw, -kTagWord, valueName);
    llvm::Value* storage = builder.CreateConstGEP1_64(i64, raw, header, "storage");
    builder.CreateStore(builder.getInt64(count), value);
    builder.CreateStore(builder.getInt64(room), builder.CreateConstGEP1_64(i64, value, kRoomWord));
    // An empty list has no storage to point to, not even its own block: an
    // address into itself would cost the collector a look-up at every
    // marking of every empty list. Its first append makes storage.
    llvm::Value* elements = room == 0 && tag == kListTag ? llvm::ConstantPointerNull::get(builder.getPtrTy()) : storage;
    builder.CreateStore(elements, builder.CreateConstGEP1_64(i64, value, kElementsWord));
    return {value, storage};
}

void LLVMGenerator::storeElement(llvm::Value* storage, uint64_t word, const Expression* expression) {
    llvm::Value* value = visitExpression(expression);
    if (!value) return;
    storeValue(toValue(value, expression), builder.CreateConstGEP1_64(builder.getInt64Ty(), storage, word));
}

llvm::Value* LLVMGenerator::visitListLiteral(const ListLiteral* literal) {
    uint64_t n = literal->elements.size();
    std::vector<llvm::Value*> values;
    values.reserve(n);
    for (const auto& element : literal->elements) values.push_back(visitExpression(element.get()));
    // A literal that makes a list of one kind holds payloads of that kind,
    // even when it is empty, whatever the elements' machine types say.
    auto oneKind = oneKindLiterals.find(literal);
    llvm::Type* oneKindType = oneKind != oneKindLiterals.end() ? getLLVMType(oneKind->second) : nullptr;
    int64_t form = oneKindType ? zv_form_of_kind(knownKind(oneKindType)) : literalForm(values);
    uint64_t width = zv_form_width(form);
    // Room for what it holds; appends double it.
    auto [list, storage] = newTaggedBlock(width * n, kListTag, n, "raw_list_mem", "list_mem");
    llvm::Type* i64 = builder.getInt64Ty();
    builder.CreateStore(builder.getInt64(form), builder.CreateConstGEP1_64(i64, list, ZV_FORM_WORD));
    for (uint64_t k = 0; k < n; ++k) {
        if (!values[k]) continue;
        if (oneKindType) values[k] = convertForStore(values[k], oneKindType, literal->line);
        llvm::Value* value = toValue(values[k], literal->elements[k].get());
        llvm::Value* at = builder.CreateConstGEP1_64(i64, storage, width * k);
        if (form == ZV_FORM_PAIRS)
            storeValue(value, at);
        else
            builder.CreateStore(payloadOf(value), at);
    }
    return list;
}

llvm::Value* LLVMGenerator::visitMapLiteral(const MapLiteral* literal) {
    uint64_t n = literal->entries.size();
    auto [map, storage] = newTaggedBlock(kPairWords * n, kMapTag, n, "raw_map_mem", "map_mem");
    for (uint64_t k = 0; k < n; ++k) {
        const auto& [key, valueExpression] = literal->entries[k];
        llvm::Value* keyText = builder.CreateGlobalString(key, "map_key", 0, module.get());
        builder.CreateStore(builder.CreatePtrToInt(keyText, builder.getInt64Ty()),
                            builder.CreateConstGEP1_64(builder.getInt64Ty(), storage, kPairWords * k));
        storeElement(storage, kPairWords * k + 1, valueExpression.get());
    }
    return map;
}
