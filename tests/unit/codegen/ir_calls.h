#pragma once

// Reading emitted runtime calls back out of a module: which functions a
// widget calls, and with which constant arguments.

#include <string>
#include <vector>

#include <llvm/IR/Constants.h>
#include <llvm/IR/GlobalVariable.h>
#include <llvm/IR/Instructions.h>
#include <llvm/IR/Module.h>

namespace ircalls {

// Calls of `callee` in program order inside `function` (or anywhere when null).
inline std::vector<llvm::CallInst*> callsOf(llvm::Module& module, const std::string& callee,
                                            llvm::Function* function = nullptr) {
    std::vector<llvm::CallInst*> calls;
    for (llvm::Function& f : module) {
        if (function && &f != function) continue;
        for (llvm::BasicBlock& block : f)
            for (llvm::Instruction& instruction : block)
                if (auto* call = llvm::dyn_cast<llvm::CallInst>(&instruction))
                    if (call->getCalledFunction() && call->getCalledFunction()->getName() == callee)
                        calls.push_back(call);
    }
    return calls;
}

// A constant text argument, or "<not constant>".
inline std::string textArg(llvm::CallInst* call, unsigned index) {
    auto* global = llvm::dyn_cast<llvm::GlobalVariable>(call->getArgOperand(index)->stripPointerCasts());
    if (!global || !global->hasInitializer()) return "<not constant>";
    if (llvm::isa<llvm::ConstantAggregateZero>(global->getInitializer())) return "";  // the empty text
    auto* data = llvm::dyn_cast<llvm::ConstantDataArray>(global->getInitializer());
    return data && data->isCString() ? data->getAsCString().str() : "<not constant>";
}

inline double floatArg(llvm::CallInst* call, unsigned index) {
    auto* constant = llvm::dyn_cast<llvm::ConstantFP>(call->getArgOperand(index));
    return constant ? constant->getValueAPF().convertToFloat() : -12345.0;
}

inline long long intArg(llvm::CallInst* call, unsigned index) {
    auto* constant = llvm::dyn_cast<llvm::ConstantInt>(call->getArgOperand(index));
    return constant ? constant->getSExtValue() : -12345;
}

}  // namespace ircalls
