// The print statement: each item by the first means that fits it (a list or
// map printer, the run-time printer of value words, or printf with a format
// chosen by the value's type), back to back, then one line end.

#include "codegen/kind_inference.h"
#include "codegen/llvm_generator.h"

namespace {

bool isIntegerFormatOperator(const std::string& word) {
    return word != "+" && word != "இணை" && word != "கூட்டு";
}

// The kind recorded for a bare variable item, or Auto.
VarType recordedKindOf(const Expression* item, const std::map<std::string, VarType>& kinds) {
    auto* access = dynamic_cast<const VariableAccess*>(item);
    if (!access) return VarType::Auto;
    auto found = kinds.find(access->name);
    return found == kinds.end() ? VarType::Auto : found->second;
}

}  // namespace

void LLVMGenerator::visitPrintStatement(const PrintStatement* print) {
    for (const auto& item : print->arguments) printItem(item.get());
    builder.CreateCall(module->getFunction("printf"),
                       {builder.CreateGlobalString("\n", "newline", 0, module.get())});
}

void LLVMGenerator::printItem(const Expression* item) {
    llvm::Value* v = visitExpression(item);
    if (!v) return;
    llvm::Type* type = v->getType();
    VarType kind = recordedKindOf(item, variableTypes);
    auto callPrinter = [&](const char* name, llvm::Value* argument) {
        builder.CreateCall(module->getFunction(name), {argument});
    };

    // A literal is surely a list or map; a variable's recorded kind is only a
    // belief, so its value goes through the run-time test, which prints a
    // real list or map the same way and anything else safely.
    if (dynamic_cast<const ListLiteral*>(item)) return callPrinter("__tamil_print_list", v);
    if (dynamic_cast<const MapLiteral*>(item)) return callPrinter("__tamil_print_map", v);
    if (kind == VarType::List || kind == VarType::Map || dynamic_cast<const IndexExpression*>(item))
        return callPrinter("__tamil_print_dynamic", toWord(v));
    // A call that gives a list or map (sort, split, …) is no text to "%s".
    if (VarType result = inferKind(item, variableTypes);
        dynamic_cast<const CallExpression*>(item) && (result == VarType::List || result == VarType::Map))
        return callPrinter("__tamil_print_dynamic", toWord(v));

    bool integerItem = dynamic_cast<const NumberLiteral*>(item) || kind == VarType::Integer;
    if (auto* binary = dynamic_cast<const BinaryExpression*>(item))
        integerItem = isIntegerFormatOperator(binary->op.value);
    // A number converted into an address slot still prints as a number.
    if (kind == VarType::Integer && type->isPointerTy()) {
        v = builder.CreatePtrToInt(v, builder.getInt64Ty());
        type = v->getType();
    }
    if (type->isIntegerTy(64)) {
        if (!integerItem) return callPrinter("__tamil_print_dynamic", v);
        return printFormatted("%lld", "fmt_int", v);
    }
    if (type->isFloatingPointTy()) return printFormatted("%f", "fmt_double", builder.CreateFPExt(v, builder.getDoubleTy()));
    if (type->isIntegerTy(1)) {
        llvm::Value* yes = builder.CreateGlobalString("மெய்", "str_true", 0, module.get());
        llvm::Value* no = builder.CreateGlobalString("பொய்", "str_false", 0, module.get());
        return printFormatted("%s", "fmt_bool", builder.CreateSelect(v, yes, no));
    }
    if (type->isIntegerTy(8)) return printFormatted("%c", "fmt_char", v);
    if (type->isIntegerTy(32)) return printFormatted("%d", "fmt_i32", v);
    if (type->isPointerTy()) return printFormatted("%s", "fmt_str", v);
    // Other integer widths travel as words; anything else has no printed form.
    if (type->isIntegerTy()) return callPrinter("__tamil_print_dynamic", toWord(v));
    பிழை("ஸெவோ-303", item->line, "");
}

void LLVMGenerator::printFormatted(const char* format, const char* name, llvm::Value* value) {
    builder.CreateCall(module->getFunction("printf"),
                       {builder.CreateGlobalString(format, name, 0, module.get()), value});
}
