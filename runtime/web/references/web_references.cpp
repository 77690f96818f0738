// Writes a WebAssembly object that takes the address of every function that
// generated web code may call: the C library and helper functions that the
// code generator declares for a web build, and every web runtime function,
// those declared only on use included. Linking it once gives the runtime
// script an import for each of them; linking it with the page link proves
// that the script supplies every import a program can have.
//
// Usage: zelvo_web_references OUTPUT.o

#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <llvm/IR/Constants.h>
#include <llvm/IR/Module.h>
#include <llvm/Transforms/Utils/ModuleUtils.h>

#include "codegen/llvm_generator.h"
#include "runtime/web/references/web_runtime_functions.h"

namespace {

llvm::Type* typeOf(char letter, llvm::LLVMContext& context) {
    switch (letter) {
        case 'v': return llvm::Type::getVoidTy(context);
        case 'f': return llvm::Type::getFloatTy(context);
        case 'd': return llvm::Type::getDoubleTy(context);
        case 'i': return llvm::Type::getInt32Ty(context);
        case 'l': return llvm::Type::getInt64Ty(context);
        default: return llvm::PointerType::get(context, 0);
    }
}

void declareRuntimeFunctions(llvm::Module& module) {
    llvm::LLVMContext& context = module.getContext();
    for (const WebRuntimeFunction& function : WEB_RUNTIME_FUNCTIONS) {
        std::vector<llvm::Type*> params;
        for (const char* letter = function.params; *letter; ++letter) params.push_back(typeOf(*letter, context));
        auto* type = llvm::FunctionType::get(typeOf(function.result, context), params, false);
        module.getOrInsertFunction(function.name, type);
    }
}

// One array holding every declared function's address, kept by the linker.
void referenceEveryDeclaration(llvm::Module& module) {
    std::vector<llvm::Constant*> addresses;
    for (llvm::Function& function : module)
        if (function.isDeclaration() && !function.isIntrinsic()) addresses.push_back(&function);
    auto* pointer = llvm::PointerType::get(module.getContext(), 0);
    auto* type = llvm::ArrayType::get(pointer, addresses.size());
    auto* table = new llvm::GlobalVariable(module, type, true, llvm::GlobalValue::ExternalLinkage,
                                           llvm::ConstantArray::get(type, addresses), "zelvo_web_references");
    llvm::appendToUsed(module, {table});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: zelvo_web_references OUTPUT.o\n";
        return 2;
    }
    Program program;
    std::map<std::string, std::vector<Param>> functionParams;
    std::map<std::string, StructDefinitionStatement*> structures;
    std::map<std::string, AbstractStructDefinitionStatement*> abstractStructures;
    LLVMGenerator generator(program, functionParams, structures, abstractStructures, "", "web_references");
    generator.webTarget = true;
    generator.generate();
    declareRuntimeFunctions(*generator.module);
    referenceEveryDeclaration(*generator.module);
    return generator.emitObjectFile(argv[1], "wasm32-unknown-emscripten") ? 0 : 1;
}
