// The print statement: each item back to back, then one line end. A value of
// known type prints with printf and the format of its type; a value that
// carries its kind, and any list, map or other block, goes to the value
// printer of the runtime.

#include "codegen/llvm_generator.h"
#include "codegen/value_model.h"

void LLVMGenerator::visitPrintStatement(const PrintStatement* print) {
    for (const auto& item : print->arguments) printItem(item.get());
    builder.CreateCall(rt.printf,
                       {sharedText("\n", "newline")});
}

void LLVMGenerator::printItem(const Expression* item) {
    llvm::Value* v = visitExpression(item);
    if (!v) return;
    llvm::Type* type = v->getType();
    if (isValue(v) || (type->isPointerTy() && pointerKindOf(v, item) != valuemodel::kText)) {
        llvm::Value* value = toValue(v, item);
        builder.CreateCall(rt.valuePrint, {kindOf(value), payloadOf(value)});
        return;
    }
    if (type->isIntegerTy(64)) return printFormatted("%lld", "fmt_int", v);
    if (type->isFloatingPointTy()) return printFormatted("%f", "fmt_double", builder.CreateFPExt(v, builder.getDoubleTy()));
    if (type->isIntegerTy(1)) {
        llvm::Value* yes = sharedText("மெய்", "str_true");
        llvm::Value* no = sharedText("பொய்", "str_false");
        return printFormatted("%s", "fmt_bool", builder.CreateSelect(v, yes, no));
    }
    if (type->isIntegerTy(8)) return printFormatted("%c", "fmt_char", v);
    if (type->isIntegerTy(32)) return printFormatted("%d", "fmt_i32", v);
    if (type->isPointerTy()) {
        // A text slot not yet given a value holds no address: it prints as nothing.
        llvm::Value* empty = sharedText("", "empty_text");
        return printFormatted("%s", "fmt_str", builder.CreateSelect(builder.CreateIsNull(v), empty, v));
    }
    if (type->isIntegerTy())
        return printFormatted("%lld", "fmt_int", builder.CreateSExtOrTrunc(v, builder.getInt64Ty()));
    பிழை("ஸெவோ-303", item->line, "");
}

void LLVMGenerator::printFormatted(const char* format, const char* name, llvm::Value* value) {
    builder.CreateCall(rt.printf,
                       {sharedText(format, name), value});
}

// One global for each of the texts print lines keep using, however many lines
// use it: a long program would otherwise carry two new globals a line.
llvm::Constant* LLVMGenerator::sharedText(llvm::StringRef text, llvm::StringRef name) {
    llvm::Constant* bytes = llvm::ConstantDataArray::getString(context, text);
    llvm::GlobalVariable* global = module->getNamedGlobal(name);
    if (global && global->isConstant() && global->hasInitializer() && global->getInitializer() == bytes)
        return global;
    return builder.CreateGlobalString(text, name, 0, module.get());
}
