// Writes a WebAssembly object that calls every function that generated web
// code may call: the C library and helper functions that the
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
#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/Module.h>
#include <llvm/Transforms/Utils/ModuleUtils.h>

#include "codegen/llvm_generator.h"
#include "codegen/web_runtime_declarations.h"

namespace {

// One function, kept by the linker and never run, that calls every declared
// function with zero arguments: calls, as generated code makes them, so the
// code generator's own adjustments of calls for the target apply here too.
void callEveryDeclaration(llvm::Module& module) {
    std::vector<llvm::Function*> declared;
    for (llvm::Function& function : module)
        if (function.isDeclaration() && !function.isIntrinsic()) declared.push_back(&function);
    llvm::LLVMContext& context = module.getContext();
    auto* type = llvm::FunctionType::get(llvm::Type::getVoidTy(context), false);
    auto* caller = llvm::Function::Create(type, llvm::Function::ExternalLinkage, "zelvo_web_references", module);
    llvm::IRBuilder<> builder(llvm::BasicBlock::Create(context, "entry", caller));
    for (llvm::Function* function : declared) {
        std::vector<llvm::Value*> args;
        for (llvm::Type* param : function->getFunctionType()->params())
            args.push_back(llvm::Constant::getNullValue(param));
        builder.CreateCall(function, args);
    }
    builder.CreateRetVoid();
    llvm::appendToUsed(module, {caller});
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
    LLVMGenerator generator(program, functionParams, structures, abstractStructures, "", "web_references", kWebTarget);
    generator.generate();
    declareEveryWebRuntimeFunction(*generator.module);
    callEveryDeclaration(*generator.module);
    return generator.emitObjectFile(argv[1], "wasm32-unknown-emscripten") ? 0 : 1;
}
