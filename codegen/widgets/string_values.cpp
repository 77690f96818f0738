// Property expressions as texts for the runtime's text slots (texts,
// colours, labels, paths, links).

#include "codegen/llvm_generator.h"
#include "codegen/widgets/property_readers.h"

llvm::Value* LLVMGenerator::emitStringValue(const Expression* expression, const std::string& fallback) {
    if (!expression) return builder.CreateGlobalString(fallback, "str_fallback", 0, module.get());
    if (auto* text = dynamic_cast<const StringLiteral*>(expression))
        return builder.CreateGlobalString(text->text(), "str_lit", 0, module.get());
    if (dynamic_cast<const ColorExpression*>(expression))
        return builder.CreateGlobalString(widgets::colourText(expression), "str_col", 0, module.get());
    llvm::Value* value = visitExpression(expression);
    if (!value) return builder.CreateGlobalString(fallback, "str_fallback", 0, module.get());
    // A number is written out; a word that holds a text's address stays that
    // text. An integer is never taken for an address on its own.
    return textOfValue(value);
}
