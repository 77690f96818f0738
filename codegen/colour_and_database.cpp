#include "codegen/llvm_generator.h"

// A colour is a text wherever it is used as a value: the page header and the
// widget drawing read colour texts themselves. Each literal gets its own global.
llvm::Value* LLVMGenerator::visitColorExpression(const ColorExpression* colour) {
    if (colour->isHex) return builder.CreateGlobalString(colour->hexValue, "color_hex");
    return builder.CreateGlobalString(colour->colourName, "color_str");
}

// The realtime-database expressions generate nothing: neither their path nor
// their data is evaluated, in any build.
llvm::Value* LLVMGenerator::visitRTDBInsertExpression(const RTDBInsertExpression*) {
    return builder.getInt32(0);
}

llvm::Value* LLVMGenerator::visitRTDBUpdateExpression(const RTDBUpdateExpression*) {
    return builder.getInt32(0);
}

llvm::Value* LLVMGenerator::visitRTDBDeleteExpression(const RTDBDeleteExpression*) {
    return builder.getInt32(0);
}
