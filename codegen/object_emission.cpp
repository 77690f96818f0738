// Writing the module as an object file for the host or for WebAssembly.
// Objects are position-independent so that they link as PIE executables.

#include <llvm/IR/LegacyPassManager.h>
#include <llvm/MC/TargetRegistry.h>
#include <llvm/Support/FileSystem.h>
#include <llvm/Support/TargetSelect.h>
#include <llvm/Support/raw_ostream.h>
#include <llvm/Target/TargetMachine.h>
#include <llvm/Target/TargetOptions.h>
#include <llvm/TargetParser/Host.h>

#include "codegen/llvm_generator.h"
#include "codegen/web_c_library.h"

namespace {

// Only the targets this build links: the host and the web.
void initialiseTargets() {
    LLVMInitializeX86TargetInfo();
    LLVMInitializeWebAssemblyTargetInfo();
    LLVMInitializeX86Target();
    LLVMInitializeWebAssemblyTarget();
    LLVMInitializeX86TargetMC();
    LLVMInitializeWebAssemblyTargetMC();
    LLVMInitializeX86AsmParser();
    LLVMInitializeWebAssemblyAsmParser();
    LLVMInitializeX86AsmPrinter();
    LLVMInitializeWebAssemblyAsmPrinter();
}

}  // namespace

bool LLVMGenerator::emitObjectFile(const std::string& path, const std::string& triple) {
    initialiseTargets();
    // This comes first for two reasons: it returns false, with its own message, when there is no
    // module, and it may lower machineLevel, which the target machine below is built with.
    if (!finishModule()) return false;
    // An empty triple means the machine the compiler runs on.
    llvm::Triple target(triple.empty() ? llvm::sys::getDefaultTargetTriple() : triple);
    module->setTargetTriple(target);
    if (target.isWasm() && target.isArch32Bit()) adaptCLibraryToWasm32(*module);

    std::string error;
    const llvm::Target* found = llvm::TargetRegistry::lookupTarget(target, error);
    if (!found) {
        llvm::errs() << "🚨 டார்கெட் பிழை: " << error << "\n";
        return false;
    }
    // The "generic" processor with no extra features keeps the object from depending on the
    // processor of the building machine.
    std::unique_ptr<llvm::TargetMachine> machine(found->createTargetMachine(
        target, "generic", "", llvm::TargetOptions(), llvm::Reloc::PIC_, std::nullopt, machineLevel, false));
    module->setDataLayout(machine->createDataLayout());

    std::error_code opened;
    // Opening the stream truncates the file at the path, so the target is looked up first: an
    // unknown triple leaves an earlier object untouched.
    llvm::raw_fd_ostream out(path, opened, llvm::sys::fs::OF_None);
    if (opened) {
        llvm::errs() << "🚨 கோப்பு திறக்க முடியவில்லை: " << opened.message() << "\n";
        return false;
    }
    llvm::legacy::PassManager passes;
    // LLVM returns true here when the target cannot emit this kind of file. The call only queues
    // passes; code is generated in the run below.
    if (machine->addPassesToEmitFile(passes, out, nullptr, llvm::CodeGenFileType::ObjectFile)) {
        llvm::errs() << "🚨 மிஷின் கோட் வெளியிடுவதில் பிழை!\n";
        return false;
    }
    passes.run(*module);
    // Closing flushes what is still buffered, so the check that follows also covers the last bytes
    // written.
    out.close();
    // A full device shows only here; the stream would end the process over it.
    if (out.has_error()) {
        llvm::errs() << "🚨 கோப்பு எழுத முடியவில்லை: " << out.error().message() << "\n";
        out.clear_error();
        return false;
    }
    return true;
}

std::string LLVMGenerator::getIRString() {
    if (!module) return "";
    std::string text;
    llvm::raw_string_ostream stream(text);
    module->print(stream, nullptr);
    return text;
}
