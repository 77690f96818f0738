#include "codegen/straight_code.h"

#include <map>

#include <llvm/Analysis/CFG.h>
#include <llvm/IR/Instructions.h>

namespace {

enum class Visit { Open, Done };

bool hasLoop(const llvm::Function& function) {
    llvm::SmallVector<std::pair<const llvm::BasicBlock*, const llvm::BasicBlock*>, 4> backEdges;
    llvm::FindFunctionBackedges(function, backEdges);
    return !backEdges.empty();
}

// Depth first through the defined functions a function calls: meeting an
// open one again is a cycle.
bool reachesItself(const llvm::Function& function, std::map<const llvm::Function*, Visit>& seen) {
    auto found = seen.find(&function);
    if (found != seen.end()) return found->second == Visit::Open;
    seen[&function] = Visit::Open;
    for (const llvm::BasicBlock& block : function)
        for (const llvm::Instruction& instruction : block) {
            auto* call = llvm::dyn_cast<llvm::CallBase>(&instruction);
            if (!call) continue;
            const llvm::Function* callee = call->getCalledFunction();
            if (!callee && !call->isInlineAsm()) return true;  // through an address: anything
            if (callee && !callee->isDeclaration() && reachesItself(*callee, seen)) return true;
        }
    seen[&function] = Visit::Done;
    return false;
}

}  // namespace

bool runsStraightThrough(const llvm::Module& module) {
    std::map<const llvm::Function*, Visit> seen;
    for (const llvm::Function& function : module) {
        if (function.isDeclaration()) continue;
        if (hasLoop(function) || reachesItself(function, seen)) return false;
    }
    return true;
}
