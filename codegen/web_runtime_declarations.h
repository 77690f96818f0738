#pragma once

// The one signature of a web runtime function, or null for a name the
// runtime does not define.

#include <string>

#include <llvm/IR/DerivedTypes.h>

llvm::FunctionType* webRuntimeSignature(const std::string& name, llvm::LLVMContext& context);
