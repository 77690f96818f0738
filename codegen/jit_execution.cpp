// Running the module's main inside the driver's own process with MCJIT.
// External functions resolve against the process; any that do not resolve
// are named and the run ends with status 1, instead of calling address 0.

#include <cstdint>
#include <cstdio>
#include <vector>

#include <llvm/ExecutionEngine/ExecutionEngine.h>
#include <llvm/ExecutionEngine/MCJIT.h>
#include <llvm/ExecutionEngine/SectionMemoryManager.h>
#include <llvm/Support/DynamicLibrary.h>
#include <llvm/Support/TargetSelect.h>
#include <llvm/Support/raw_ostream.h>
#include <llvm/Transforms/IPO/GlobalDCE.h>

#include "codegen/collector_binding.h"
#include "codegen/llvm_generator.h"
#include "codegen/native_runtime_symbols.h"
#include "codegen/object_cache.h"
#include "codegen/straight_code.h"
#include "diagnostics/process_exit.h"
#include "runtime/native/collector.h"

// Defined by the native runtime linked into the driver.
extern "C" void Sleep(int64_t milliseconds);

namespace {

// The section memory manager, remembering every symbol it could not resolve.
// The program's writable data (its globals) lies outside anything the
// collector knows of, so each such section is a root of the collector while
// the engine lives.
class ZelvoSecureMemoryManager : public llvm::SectionMemoryManager {
public:
    std::vector<std::string> unresolved;

    ~ZelvoSecureMemoryManager() override {
        for (const auto& [low, high] : roots) zelvo_collector_remove_roots(low, high);
    }

    uint8_t* allocateCodeSection(uintptr_t size, unsigned alignment, unsigned id, llvm::StringRef name) override {
        return SectionMemoryManager::allocateCodeSection(size, alignment, id, name);
    }

    uint8_t* allocateDataSection(uintptr_t size, unsigned alignment, unsigned id, llvm::StringRef name,
                                 bool readOnly) override {
        uint8_t* section = SectionMemoryManager::allocateDataSection(size, alignment, id, name, readOnly);
        if (section && !readOnly && size > 0) {
            roots.emplace_back(section, section + size);
            zelvo_collector_add_roots(section, section + size);
        }
        return section;
    }

    bool finalizeMemory(std::string* error) override {
        bool failed = SectionMemoryManager::finalizeMemory(error);
        invalidateInstructionCache();
        return failed;
    }

    uint64_t getSymbolAddress(const std::string& name) override {
        uint64_t address = SectionMemoryManager::getSymbolAddress(name);
        if (address == 0) unresolved.push_back(name);
        return address;
    }

private:
    std::vector<std::pair<uint8_t*, uint8_t*>> roots;
};

void prepareHost() {
    LLVMLinkInMCJIT();
    LLVMInitializeX86TargetInfo();
    LLVMInitializeX86Target();
    LLVMInitializeX86TargetMC();
    LLVMInitializeX86AsmPrinter();
    LLVMInitializeX86AsmParser();
    llvm::sys::DynamicLibrary::LoadLibraryPermanently(nullptr);
    llvm::sys::DynamicLibrary::AddSymbol("Sleep", reinterpret_cast<void*>(&Sleep));
    registerNativeRuntimeSymbols();
}

[[noreturn]] void reportUnresolved(const std::vector<std::string>& names) {
    std::fflush(stdout);
    for (const std::string& name : names)
        llvm::errs() << "🚨 வெளிச் செயற்கூறு கிடைக்கவில்லை (unresolved symbol): " << name << "\n";
    llvm::errs().flush();
    diagnostics::endProcess(1);
}

// Only main is called from outside: everything else main cannot reach goes
// before the cache key is taken and before anything is compiled.
void keepWhatMainReaches(llvm::Module& module) {
    for (llvm::Function& function : module)
        if (!function.isDeclaration() && function.getName() != "main")
            function.setLinkage(llvm::GlobalValue::InternalLinkage);
    llvm::ModuleAnalysisManager analyses;
    llvm::GlobalDCEPass().run(module, analyses);
}

}  // namespace

// A program run before, unchanged, takes its machine code from the cache
// (object_cache.h) and skips optimisation and code generation. Otherwise a
// program without loops or recursion (straight_code.h) is compiled as
// lowered, cut, and fast; any other is optimised at O2 and compiled at the
// highest level.
bool LLVMGenerator::executeJIT(int argc, char** argv, int* exitCode,
                               const std::function<void(const std::string& object)>& beforeMain) {
    prepareHost();
    if (!module) {
        llvm::errs() << "🚨 ஸெல்வோ மாட்யூல் இல்லை!\n";
        return false;
    }
    bindAllocationsToCollector(*module);
    keepWhatMainReaches(*module);
    CompiledProgramCache cache(*module);
    bool straight = runsStraightThrough(*module);
    if (!cache.found()) straight ? cutLongBlocks(*module) : optimizeModule();
    auto memory = std::make_unique<ZelvoSecureMemoryManager>();
    ZelvoSecureMemoryManager* manager = memory.get();
    std::string error;
    std::unique_ptr<llvm::ExecutionEngine> engine(llvm::EngineBuilder(std::move(module))
                                                      .setErrorStr(&error)
                                                      .setEngineKind(llvm::EngineKind::JIT)
                                                      .setMCJITMemoryManager(std::move(memory))
                                                      .setOptLevel(straight ? llvm::CodeGenOptLevel::None
                                                                             : llvm::CodeGenOptLevel::Aggressive)
                                                      .create());
    if (!engine) {
        llvm::errs() << "🚨 ஸெல்வோ நேரடி இயக்கப் பொறியில் பிழை: " << error << "\n";
        return false;
    }
    engine->setObjectCache(&cache);
    engine->finalizeObject();
    std::string scratch;
    manager->finalizeMemory(&scratch);
    if (!manager->unresolved.empty()) reportUnresolved(manager->unresolved);

    uint64_t address = engine->getFunctionAddress("main");
    if (address == 0) {
        llvm::errs() << "🚨 'main' செயற்கூறு கிடைக்கவில்லை!\n";
        return false;
    }
    if (beforeMain) beforeMain(cache.object());
    auto* entry = reinterpret_cast<int (*)(int, char**)>(address);
    int result = entry(argc, argv);
    // The program's output must come before whatever the driver prints next.
    std::fflush(nullptr);
    if (exitCode) *exitCode = result;
    return true;
}
