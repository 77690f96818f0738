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

namespace {

struct Escape {
    char written;
    char byte;
};

const Escape STRING_ESCAPES[] = {
    {'"', '"'}, {'\'', '\''}, {'0', '\0'}, {'\\', '\\'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'},
};

// A backslash before any other character stays, and the character is read
// on its own; a trailing backslash stays too.
std::string decodeEscapes(const std::string& text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            bool decoded = false;
            for (const Escape& escape : STRING_ESCAPES) {
                if (text[i + 1] != escape.written) continue;
                bytes += escape.byte;
                ++i;
                decoded = true;
                break;
            }
            if (decoded) continue;
        }
        bytes += text[i];
    }
    return bytes;
}

}  // namespace

llvm::Value* LLVMGenerator::visitStringLiteral(const StringLiteral* literal) {
    return builder.CreateGlobalString(decodeEscapes(literal->value), "str_lit", 0, module.get());
}

// A character literal is a text of the letter as written: a Tamil letter is
// often more than one code point, and all of it belongs to the letter.
llvm::Value* LLVMGenerator::visitCharLiteral(const CharLiteral* literal) {
    return builder.CreateGlobalString(literal->value, "char_lit", 0, module.get());
}



llvm::Value* LLVMGenerator::visitBooleanLiteral(const BooleanLiteral* literal) {
    return builder.getInt1(literal->value == "true" || literal->value == "மெய்");
}
