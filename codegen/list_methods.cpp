#include "codegen/llvm_generator.h"

bool LLVMGenerator::lowerListMethod(const CallExpression&, const GetExpression&, llvm::Value*,
                                    const std::string&, llvm::Value*&) {
    return false;
}
