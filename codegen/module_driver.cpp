// generate(): the run-time interface, then definitions, then the program's
// statements in a native main(argc, argv); last the verifier.

#include <cstdio>

#include <llvm/IR/Verifier.h>
#include <llvm/Support/raw_ostream.h>
#include <llvm/Transforms/Utils/Local.h>

#include "codegen/llvm_generator.h"
#include "codegen/slot_kinds.h"
#include "codegen/value_model.h"
#include "diagnostics/process_exit.h"

namespace {

bool isDefinition(const Statement* statement) {
    return dynamic_cast<const FunctionDefinitionStatement*>(statement) ||
           dynamic_cast<const StructDefinitionStatement*>(statement) ||
           dynamic_cast<const AbstractStructDefinitionStatement*>(statement);
}

// Whether anything but the stores that hand it out reads the place.
bool onlyStoredTo(const llvm::Value* place) {
    for (const llvm::User* user : place->users()) {
        auto* store = llvm::dyn_cast<llvm::StoreInst>(user);
        if (!store || store->getValueOperand() == place) return false;
    }
    return true;
}

// A program that never reads its arguments does not build their list: it
// would often be the run's only allocation, and starting the collector for it
// costs a short run more than the program itself.
void dropUnreadArgumentList(llvm::Instruction* list, const std::vector<const llvm::Value*>& places) {
    for (const llvm::Value* place : places)
        if (!onlyStoredTo(place)) return;
    std::vector<llvm::Instruction*> uses;
    for (llvm::User* user : list->users()) uses.push_back(llvm::cast<llvm::Instruction>(user));
    for (llvm::Instruction* use : uses) use->eraseFromParent();
    llvm::SmallVector<llvm::WeakTrackingVH, 4> operands(list->op_begin(), list->op_end());
    list->eraseFromParent();
    llvm::RecursivelyDeleteTriviallyDeadInstructionsPermissive(operands);
}

}  // namespace

void LLVMGenerator::generate() {
    g_varStructTypes.clear();
    g_tryCatchStack.clear();
    setupBuiltinFunctions();
    setupWebUIRuntime();
    new llvm::GlobalVariable(*module, builder.getPtrTy(), false, llvm::GlobalValue::InternalLinkage,
                             llvm::ConstantPointerNull::get(builder.getPtrTy()), "__tamil_global_args");

    checkStructureAncestry();
    for (const auto& statement : program->statements)
        if (auto* definition = dynamic_cast<const StructDefinitionStatement*>(statement.get()))
            visitStructDefinitionStatement(definition);
    // Function bodies reach the program's arguments too, and print them as a list.
    for (const char* name : {"வாதங்கள்", "கட்டளை_வாதங்கள்"}) variableTypes[name] = VarType::List;
    for (const auto& statement : program->statements)
        if (auto* definition = dynamic_cast<const FunctionDefinitionStatement*>(statement.get()))
            visitFunctionDefinitionStatement(definition);
    const WebAppNode* app = nullptr;
    for (const auto& statement : program->statements)
        if (!app) app = dynamic_cast<const WebAppNode*>(statement.get());

    if (app)
        buildWebShape(*app);
    else
        buildNativeMain();
    releaseOwnedTexts();
    keepTriedSlotsInMemory();
    verifyModule();
}

// The native shape: main(argc, argv) hands the arguments to the program as a
// list, seeds the C random generator, then runs the top-level statements.
void LLVMGenerator::buildNativeMain() {
    llvm::PointerType* ptr = builder.getPtrTy();
    auto* type = llvm::FunctionType::get(builder.getInt32Ty(), {builder.getInt32Ty(), ptr}, false);
    llvm::Function* main = llvm::Function::Create(type, llvm::Function::ExternalLinkage, "main", *module);
    builder.SetInsertPoint(llvm::BasicBlock::Create(context, "தொடக்க_பிளாக்", main));
    currentFunction = main;
    currentFunctionName.clear();
    main->getArg(0)->setName("argc");
    main->getArg(1)->setName("argv");

    llvm::Value* list = buildArgumentList(main);
    std::vector<const llvm::Value*> places;
    if (llvm::GlobalVariable* global = module->getGlobalVariable("__tamil_global_args", true)) {
        builder.CreateStore(list, global);
        places.push_back(global);
    }
    for (const char* name : {"வாதங்கள்", "கட்டளை_வாதங்கள்"}) {
        llvm::AllocaInst* slot = createEntryBlockAlloca(main, name, ptr);
        builder.CreateStore(list, slot);
        namedValues[name] = slot;
        variableTypes[name] = VarType::List;
        places.push_back(slot);
    }
    llvm::Value* now = builder.CreateCall(rt.time, {llvm::ConstantPointerNull::get(ptr)});
    builder.CreateCall(rt.srand, {builder.CreateTrunc(now, builder.getInt32Ty())});

    settleBodyKinds(program->statements, {}, ListProof{});
    for (const auto& statement : program->statements)
        if (!isDefinition(statement.get())) visitStatement(statement.get());
    if (blockIsOpen()) builder.CreateRet(builder.getInt32(0));
    dropUnreadArgumentList(llvm::cast<llvm::Instruction>(list), places);
}

// An ordinary list block holding one text per argument; appends grow it.
// The native runtime fills it, so main has no loop of its own.
llvm::Value* LLVMGenerator::buildArgumentList(llvm::Function* main) {
    llvm::Type* i64 = builder.getInt64Ty();
    llvm::Type* ptr = builder.getPtrTy();
    llvm::Value* n = builder.CreateSExt(main->getArg(0), i64);
    llvm::Value* room = builder.CreateMul(n, builder.getInt64(valuemodel::kElementWords));
    llvm::Value* list =
        builder.CreateCall(rt.blockAlloc, {room, builder.getInt64(valuemodel::kListTag), n}, "argv_list_mem");
    llvm::FunctionCallee fill =
        module->getOrInsertFunction("zelvo_argument_texts", builder.getVoidTy(), ptr, i64, ptr);
    builder.CreateCall(fill, {list, n, main->getArg(1)});
    return list;
}

void LLVMGenerator::verifyModule() {
    std::string messages;
    llvm::raw_string_ostream stream(messages);
    if (!llvm::verifyModule(*module, &stream)) return;
    std::fflush(stdout);
    llvm::errs() << "🚨 நிரல் கட்டமைப்பு சரிபார்ப்பில் பிழை (Module Verification Error):\n" << messages << "\n";
    llvm::errs().flush();
    printIR();
    llvm::outs().flush();
    diagnostics::endProcess(1);
}
