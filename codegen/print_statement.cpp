// The print statement: each item back to back, then one line end. A value of
// known type prints with printf and the format of its type; a value that
// carries its kind, and any list, map or other block, goes to the value
// printer of the runtime.
//
// Items printed with printf gather into one call, together with the text
// literals among them and the line end: a long program of print lines makes
// one call a line. The gathered call is made before an item that might print
// something itself or stop the program is worked out, so output keeps the
// order of evaluation.

#include <optional>

#include "codegen/llvm_generator.h"
#include "codegen/value_model.h"

namespace {

// The text of a literal that can stand inside a format: any text without a
// zero byte, which would end the format early.
std::optional<std::string> foldableText(const Expression* item) {
    auto* literal = dynamic_cast<const StringLiteral*>(item);
    if (!literal) return std::nullopt;
    std::string text = literal->text();
    if (text.find('\0') != std::string::npos) return std::nullopt;
    return text;
}

// Items whose working out can neither print nor stop the program: the call
// gathered so far may wait for them.
bool quiet(const Expression* item) {
    return dynamic_cast<const VariableAccess*>(item) || dynamic_cast<const NumberLiteral*>(item) ||
           dynamic_cast<const DoubleLiteral*>(item) || dynamic_cast<const BooleanLiteral*>(item) ||
           dynamic_cast<const CharLiteral*>(item);
}

void appendEscaped(std::string& format, const std::string& text) {
    for (char c : text) {
        if (c == '%') format += '%';
        format += c;
    }
}

}  // namespace

void LLVMGenerator::visitPrintStatement(const PrintStatement* print) {
    PrintCall call;
    for (const auto& item : print->arguments) {
        if (std::optional<std::string> text = foldableText(item.get())) {
            appendEscaped(call.format, *text);
            continue;
        }
        if (!quiet(item.get())) flushPrint(call);
        printItem(item.get(), call);
    }
    call.format += '\n';
    flushPrint(call);
}

void LLVMGenerator::flushPrint(PrintCall& call) {
    if (call.format.empty()) return;
    std::vector<llvm::Value*> arguments{sharedText(call.format)};
    arguments.insert(arguments.end(), call.values.begin(), call.values.end());
    builder.CreateCall(rt.printf, arguments);
    call = {};
}

// One global for each text print lines use, however many lines use it: a
// long program would otherwise carry a new global a line.
llvm::Constant* LLVMGenerator::sharedText(const std::string& text) {
    llvm::Constant*& global = sharedTexts[text];
    if (!global) global = builder.CreateGlobalString(text, "print_text", 0, module.get());
    return global;
}

void LLVMGenerator::printItem(const Expression* item, PrintCall& call) {
    llvm::Value* v = visitExpression(item);
    if (!v) return;
    llvm::Type* type = v->getType();
    auto add = [&call](const char* format, llvm::Value* value) {
        call.format += format;
        call.values.push_back(value);
    };
    if (isValue(v) || (type->isPointerTy() && pointerKindOf(v, item) != valuemodel::kText)) {
        llvm::Value* value = toValue(v, item);
        flushPrint(call);
        builder.CreateCall(rt.valuePrint, {kindOf(value), payloadOf(value)});
        return;
    }
    if (type->isIntegerTy(64)) return add("%lld", v);
    if (type->isFloatingPointTy()) return add("%f", builder.CreateFPExt(v, builder.getDoubleTy()));
    if (type->isIntegerTy(1)) {
        llvm::Value* yes = sharedText("மெய்");
        llvm::Value* no = sharedText("பொய்");
        return add("%s", builder.CreateSelect(v, yes, no));
    }
    if (type->isIntegerTy(8)) return add("%c", v);
    if (type->isIntegerTy(32)) return add("%d", v);
    if (type->isPointerTy()) {
        // A text slot not yet given a value holds no address: it prints as nothing.
        llvm::Value* empty = sharedText("");
        return add("%s", builder.CreateSelect(builder.CreateIsNull(v), empty, v));
    }
    if (type->isIntegerTy()) return add("%lld", builder.CreateSExtOrTrunc(v, builder.getInt64Ty()));
    பிழை("ஸெவோ-303", item->line, "");
}
