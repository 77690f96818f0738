// The five literals: each keeps its source text in the tree and becomes a
// constant here.

#include <stdexcept>

#include "codegen/llvm_generator.h"
#include "lexer/tamil_digits.h"

llvm::Value* LLVMGenerator::visitNumberLiteral(const NumberLiteral* literal) {
    try {
        long long value = std::stoll(asciiDigits(literal->value), nullptr, 10);
        return builder.getInt64(static_cast<uint64_t>(value));
    } catch (const std::exception&) {
        பிழை("ஸெவோ-305", literal->line, "எண் வரம்பு மீறியுள்ளது (Integer Overflow)");
    }
}

llvm::Value* LLVMGenerator::visitDoubleLiteral(const DoubleLiteral* literal) {
    double value = 0.0;
    try {
        value = std::stod(asciiDigits(literal->value));
    } catch (const std::exception&) {
        value = 0.0;
    }
    return llvm::ConstantFP::get(builder.getDoubleTy(), value);
}

llvm::Value* LLVMGenerator::visitStringLiteral(const StringLiteral* literal) {
    return builder.CreateGlobalString(literal->text(), "str_lit", 0, module.get());
}

// A character literal is a text of the letter as written: a Tamil letter is
// often more than one code point, and all of it belongs to the letter.
llvm::Value* LLVMGenerator::visitCharLiteral(const CharLiteral* literal) {
    return builder.CreateGlobalString(literal->value, "char_lit", 0, module.get());
}



llvm::Value* LLVMGenerator::visitBooleanLiteral(const BooleanLiteral* literal) {
    return builder.getInt1(literal->value == "true" || literal->value == "மெய்");
}
