#include <llvm/Passes/PassBuilder.h>
#include <llvm/Support/raw_ostream.h>
#include <llvm/Transforms/IPO/GlobalDCE.h>

#include "codegen/collector_binding.h"
#include "codegen/llvm_generator.h"
#include "codegen/straight_code.h"

// LLVM's standard pipeline at O2, run just before the module is executed or
// emitted (generate() leaves the module as lowered). Generated code leans
// on small helpers and stack slots for every variable, which the pipeline
// inlines and promotes. Web modules are emitted as lowered.
//
// Every module carries all the internal helpers, and most programs call few
// of them: dropping what main cannot reach first spares the pipeline's
// function passes (and the code generator after it) the helpers no one calls.
void LLVMGenerator::optimizeModule() {
    cutLongBlocks(*module);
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
    llvm::ModulePassManager pipeline;
    pipeline.addPass(llvm::GlobalDCEPass());
    pipeline.addPass(passes.buildPerModuleDefaultPipeline(llvm::OptimizationLevel::O2));
    pipeline.run(*module, modules);
}

bool LLVMGenerator::finishModule() {
    if (!module) {
        llvm::errs() << "🚨 ஸெல்வோ மாட்யூல் இல்லை!\n";
        return false;
    }
    bindAllocationsToCollector(*module);
    if (!target->nativeRuntime) return true;
    // Each instruction of a program that runs straight through runs at most
    // once: optimising it would cost more than it saves. Cut, it goes through
    // the code generator's fast path in time linear in its length.
    llvm::ModuleAnalysisManager analyses;
    llvm::GlobalDCEPass().run(*module, analyses);
    if (!runsStraightThrough(*module)) {
        optimizeModule();
        return true;
    }
    cutLongBlocks(*module);
    machineLevel = llvm::CodeGenOptLevel::None;
    return true;
}
