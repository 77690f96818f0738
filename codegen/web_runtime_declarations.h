#pragma once

// The one signature of a web runtime function, or null for a name the
// runtime does not define.

#include <string>

#include <llvm/IR/DerivedTypes.h>
#include <llvm/IR/Module.h>

llvm::FunctionType* webRuntimeSignature(const std::string& name, llvm::LLVMContext& context);

// Every function of the table, those declared only on use included: for the
// object that makes the runtime script supply every import a program can have.
void declareEveryWebRuntimeFunction(llvm::Module& module);
