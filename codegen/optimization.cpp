#include <llvm/Passes/PassBuilder.h>

#include "codegen/llvm_generator.h"

// LLVM's standard pipeline at O2, run just before the module is executed or
// emitted (generate() hands back the module as lowered). Generated code leans
// on small helpers and stack slots for every variable, which the pipeline
// inlines and promotes. Web modules are emitted as lowered.
void LLVMGenerator::optimizeModule() {
    llvm::LoopAnalysisManager loops;
    llvm::FunctionAnalysisManager functions;
    llvm::CGSCCAnalysisManager sccs;
    llvm::ModuleAnalysisManager modules;
    llvm::PassBuilder passes;
    passes.registerModuleAnalyses(modules);
    passes.registerCGSCCAnalyses(sccs);
    passes.registerFunctionAnalyses(functions);
    passes.registerLoopAnalyses(loops);
    passes.crossRegisterProxies(loops, functions, sccs, modules);
    passes.buildPerModuleDefaultPipeline(llvm::OptimizationLevel::O2).run(*module, modules);
}
