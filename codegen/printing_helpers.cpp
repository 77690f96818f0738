// The three printers of run-time values: a value word whose kind is decided
// by the word-kind test, a list, and a map. Lists and maps print their
// elements through the word printer, so nesting prints recursively.

#include <functional>

#include "codegen/llvm_generator.h"
#include "codegen/value_model.h"

namespace {

// Builds the bodies of the printers as LLVM IR: nothing is printed here, only when the generated
// program runs. The word printer sends a word through a chain of tests and falls back to an
// integer, while the list and map printers share one loop and supply their own brackets and the
// code for one item. The bodies call each other and the C library by name, so those functions must
// already be declared in the module when a body is emitted.
llvm::FunctionCallee printfOf(llvm::Module& module) { return module.getFunction("printf"); }

}  // namespace

// Emits tests from the cheapest to the dearest: address window, alignment, readable tag, tag
// value, first byte of text. A word that fails as a list or map may still be text, so those
// failures lead to chk_str; failing there leads to pr_int.
void LLVMGenerator::emitPrintDynamic(llvm::Function* function) {
    llvm::IRBuilder<> b(context);
    llvm::Type* i64 = b.getInt64Ty();
    llvm::Function* readable = module->getFunction("__tamil_readable");
    auto block = [&](const char* name) { return llvm::BasicBlock::Create(context, name, function); };
    llvm::BasicBlock* entry = block("entry");
    llvm::BasicBlock* chkAlign = block("chk_align");
    llvm::BasicBlock* chkTag = block("chk_tag");
    llvm::BasicBlock* chkMapTag = block("chk_map_tag");
    llvm::BasicBlock* callList = block("call_list");
    llvm::BasicBlock* callMap = block("call_map");
    llvm::BasicBlock* chkStr = block("chk_str");
    llvm::BasicBlock* readStr = block("read_str");
    llvm::BasicBlock* prStr = block("pr_str");
    llvm::BasicBlock* prInt = block("pr_int");
    llvm::BasicBlock* ret = block("ret");
    // Placed before chk_map_tag in the block list only for reading order; the branches alone
    // decide what runs.
    llvm::BasicBlock* readTag = llvm::BasicBlock::Create(context, "read_tag", function, chkMapTag);
    llvm::Value* v = function->getArg(0);

    b.SetInsertPoint(entry);
    // Both bounds are exclusive and compared unsigned, so a negative integer counts as a very
    // large word, not as one below the window.
    llvm::Value* above = b.CreateICmpUGT(v, b.getInt64(valuemodel::kNativeWindowLow));
    llvm::Value* below = b.CreateICmpULT(v, b.getInt64(valuemodel::kNativeWindowHigh));
    b.CreateCondBr(b.CreateAnd(above, below), chkAlign, prInt);

    b.SetInsertPoint(chkAlign);
    // A block with a tag starts on a multiple of 8, while text may start anywhere. An address
    // ending in hex 3 gives 3 here and skips the tag tests.
    b.CreateCondBr(b.CreateICmpEQ(b.CreateAnd(v, b.getInt64(7)), b.getInt64(0)), chkTag, chkStr);

    b.SetInsertPoint(chkTag);
    // The tag is the 64-bit word just before the address. All 8 of its bytes are probed because
    // read_tag loads all 8.
    llvm::Value* tagAddress = b.CreateSub(v, b.getInt64(8));
    b.CreateCondBr(b.CreateCall(readable, {tagAddress, b.getInt64(8)}), readTag, chkStr);

    b.SetInsertPoint(readTag);
    llvm::Value* p = b.CreateIntToPtr(v, b.getPtrTy());
    // Index -1 over 64-bit words is the tagAddress probed above. The pointer passed on to the list
    // and map printers stays at the count, past the tag.
    llvm::Value* tag = b.CreateLoad(i64, b.CreateGEP(i64, p, b.getInt64(-1)));
    b.CreateCondBr(b.CreateICmpEQ(tag, b.getInt64(valuemodel::kListTag)), callList, chkMapTag);

    b.SetInsertPoint(chkMapTag);
    b.CreateCondBr(b.CreateICmpEQ(tag, b.getInt64(valuemodel::kMapTag)), callMap, chkStr);

    b.SetInsertPoint(callList);
    b.CreateCall(module->getFunction("__tamil_print_list"), {p});
    b.CreateBr(ret);

    b.SetInsertPoint(callMap);
    b.CreateCall(module->getFunction("__tamil_print_map"), {p});
    b.CreateBr(ret);

    b.SetInsertPoint(chkStr);
    b.CreateCondBr(b.CreateCall(readable, {v, b.getInt64(1)}), readStr, prInt);

    b.SetInsertPoint(readStr);
    llvm::Value* text = b.CreateIntToPtr(v, b.getPtrTy());
    llvm::Value* first = b.CreateLoad(b.getInt8Ty(), text);
    // The comparison is unsigned so that UTF-8 lead bytes count as text: Tamil letters start with
    // 0xE0, which is 224 here but would be -32 if signed.
    b.CreateCondBr(b.CreateICmpUGE(first, b.getInt8(32)), prStr, prInt);

    b.SetInsertPoint(prStr);
    // The text is an argument and not the format, so a percent sign in it prints as it stands.
    b.CreateCall(printfOf(*module), {b.CreateGlobalString("%s", "fmt_s_dyn"), text});
    b.CreateBr(ret);

    b.SetInsertPoint(prInt);
    b.CreateCall(printfOf(*module), {b.CreateGlobalString("%lld", "fmt_d_dyn"), v});
    b.CreateBr(ret);

    b.SetInsertPoint(ret);
    b.CreateRetVoid();
}

namespace {

// The shared shape of the list and map printers: open, one item per step
// with separators between, close. A null value prints as empty.
struct CollectionPrinter {
    // The brackets are given to printf as the format itself, so a percent sign in one would have
    // to be doubled.
    const char* open;
    // The name fields only label values in the IR and do not change what is printed.
    const char* openName;
    const char* close;
    const char* closeName;
    const char* commaName;
    const char* countName;
};

// The item callback runs once, while the loop is being built, and emits the code for the element
// at index i; that code then runs for each element. The callback must leave the builder in a block
// that is still open, since the branch to the separator is added right after it.
void emitCollectionPrinter(llvm::Module& module, llvm::Function* function,
                                  const CollectionPrinter& shape,
                                  const std::function<void(llvm::IRBuilder<>&, llvm::Value*)>& item) {
    llvm::LLVMContext& context = module.getContext();
    llvm::IRBuilder<> b(context);
    llvm::Type* i64 = b.getInt64Ty();
    llvm::Value* collection = function->getArg(0);
    auto* entry = llvm::BasicBlock::Create(context, "entry", function);
    auto* count = llvm::BasicBlock::Create(context, "count", function);
    auto* loop = llvm::BasicBlock::Create(context, "loop", function);
    auto* body = llvm::BasicBlock::Create(context, "body", function);
    auto* end = llvm::BasicBlock::Create(context, "end", function);
    auto* comma = llvm::BasicBlock::Create(context, "comma", function);
    auto* step = llvm::BasicBlock::Create(context, "step", function);

    b.SetInsertPoint(entry);
    llvm::Value* slot = b.CreateAlloca(i64, nullptr, "i");
    llvm::Value* lenSlot = b.CreateAlloca(i64, nullptr, "len_slot");
    b.CreateStore(b.getInt64(0), slot);
    // A null collection skips the count block, so this zero is the length the loop sees, and only
    // the two brackets print.
    b.CreateStore(b.getInt64(0), lenSlot);
    b.CreateCall(module.getFunction("printf"), {b.CreateGlobalString(shape.open, shape.openName)});
    b.CreateCondBr(b.CreateIsNull(collection), loop, count);

    b.SetInsertPoint(count);
    // The first word of a list or map is its count; the items follow it.
    b.CreateStore(b.CreateLoad(i64, collection, shape.countName), lenSlot);
    b.CreateBr(loop);

    b.SetInsertPoint(loop);
    llvm::Value* i = b.CreateLoad(i64, slot);
    llvm::Value* len = b.CreateLoad(i64, lenSlot);
    // With a count of 0 the body is never entered, so the subtraction of 1 there starts from at
    // least 1.
    b.CreateCondBr(b.CreateICmpSLT(i, len), body, end);

    b.SetInsertPoint(body);
    item(b, i);
    // The last item skips the separator: with 3 items, indexes 0 and 1 go through comma and index
    // 2 goes straight to step.
    b.CreateCondBr(b.CreateICmpEQ(i, b.CreateSub(len, b.getInt64(1))), step, comma);

    b.SetInsertPoint(comma);
    b.CreateCall(module.getFunction("printf"), {b.CreateGlobalString(", ", shape.commaName)});
    b.CreateBr(step);

    b.SetInsertPoint(step);
    b.CreateStore(b.CreateAdd(i, b.getInt64(1)), slot);
    b.CreateBr(loop);

    b.SetInsertPoint(end);
    b.CreateCall(module.getFunction("printf"), {b.CreateGlobalString(shape.close, shape.closeName)});
    b.CreateRetVoid();
}

}  // namespace

void LLVMGenerator::emitPrintList(llvm::Function* function) {
    llvm::Value* list = function->getArg(0);
    llvm::Function* dynamic = module->getFunction("__tamil_print_dynamic");
    emitCollectionPrinter(*module, function, {"[", "lb", "]", "rb", "comma", "len"},
                          [&](llvm::IRBuilder<>& b, llvm::Value* i) {
                              llvm::Type* i64 = b.getInt64Ty();
                              // Word 0 is the count, so element i sits at word i + 1.
                              llvm::Value* at = b.CreateGEP(i64, list, b.CreateAdd(i, b.getInt64(1)));
                              b.CreateCall(dynamic, {b.CreateLoad(i64, at)});
                          });
}

void LLVMGenerator::emitPrintMap(llvm::Function* function) {
    llvm::Value* map = function->getArg(0);
    llvm::Function* dynamic = module->getFunction("__tamil_print_dynamic");
    llvm::Function* printf = module->getFunction("printf");
    emitCollectionPrinter(*module, function, {"{", "lb_map", "}", "rb_map", "comma_map", "cnt"},
                          [&](llvm::IRBuilder<>& b, llvm::Value* i) {
                              llvm::Type* i64 = b.getInt64Ty();
                              // Pairs follow the count, key then value: entry 0 uses words 1 and
                              // 2, entry 1 uses words 3 and 4.
                              llvm::Value* k = b.CreateAdd(b.getInt64(1), b.CreateMul(i, b.getInt64(2)));
                              llvm::Value* key = b.CreateLoad(i64, b.CreateGEP(i64, map, k));
                              // Keys are taken as text addresses without a kind test and print
                              // between quotes with nothing escaped; only values go through the
                              // word printer.
                              b.CreateCall(printf, {b.CreateGlobalString("\"%s\": ", "fmt_map_k"),
                                                    b.CreateIntToPtr(key, b.getPtrTy())});
                              llvm::Value* valueAt = b.CreateGEP(i64, map, b.CreateAdd(k, b.getInt64(1)));
                              b.CreateCall(dynamic, {b.CreateLoad(i64, valueAt)});
                          });
}
