/*
 * Moves each use of the C library's allocator onto the runtime's own by renaming its declaration,
 * so no call is rebuilt, and then marks the results as new memory.
 */
#include "codegen/collector_binding.h"

#include <llvm/IR/Function.h>
#include <llvm/IR/Module.h>

namespace {

struct Binding {
    const char* library;
    const char* collector;
};

// Same types on both sides (runtime/native/collector.h).
const Binding BINDINGS[] = {
    {"malloc", "zelvo_alloc"},
    {"realloc", "zelvo_realloc"},
    {"free", "zelvo_free"},
};

}  // namespace

void bindAllocationsToCollector(llvm::Module& module) {
    for (const Binding& binding : BINDINGS) {
        llvm::Function* library = module.getFunction(binding.library);
        if (!library) continue;
        // LLVM would add a suffix to a name already taken, so the uses move to the existing
        // function; they must be gone before the erase.
        if (llvm::Function* existing = module.getFunction(binding.collector)) {
            library->replaceAllUsesWith(existing);
            library->eraseFromParent();
        } else {
            library->setName(binding.collector);
        }
    }
    // Every block is new memory: no other address reaches it.
    for (const char* allocator : {"zelvo_alloc", "zelvo_realloc"})
        if (llvm::Function* function = module.getFunction(allocator))
            function->addRetAttr(llvm::Attribute::NoAlias);
}
