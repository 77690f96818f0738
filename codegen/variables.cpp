// Variable access and declaration. A declaration makes a slot of its value's
// own type and records what later lowering needs to know about the name: its
// kind, the structure of an object, and whether it is a constant.

#include "codegen/kind_inference.h"
#include "codegen/llvm_generator.h"

namespace {

bool isReceiverWord(const std::string& name) { return name == "self" || name == "தான்"; }

bool isArgumentListName(const std::string& name) { return name == "வாதங்கள்" || name == "கட்டளை_வாதங்கள்"; }

}  // namespace

llvm::Value* LLVMGenerator::visitVariableAccess(const VariableAccess* access) {
    const std::string& name = access->name;
    if (isReceiverWord(name) && currentStructName.empty())
        பிழை("ஸெவோ-325", access->line, "கட்டமைப்புக்கு வெளியே 'தான்' பயன்படுத்த முடியாது.");
    auto slot = namedValues.find(name);
    if (slot != namedValues.end()) {
        llvm::LoadInst* load = builder.CreateLoad(slot->second->getAllocatedType(), slot->second, name);
        recordTextRead(access, slot->second, load);
        return load;
    }
    // Inside user functions the program's arguments are reached through the global.
    if (isArgumentListName(name)) {
        if (llvm::GlobalVariable* args = module->getGlobalVariable("__tamil_global_args", true))
            return builder.CreateLoad(builder.getPtrTy(), args, name);
    }
    பிழை("ஸெவோ-304", access->line, "அறிவிக்கப்படாத மாறி: " + name);
}

void LLVMGenerator::visitVarDeclaration(const VarDeclaration* declaration) {
    const std::string& name = declaration->name;
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    llvm::Value* value = visitExpression(declaration->initializer.get());
    bool carriesKind = valueSlotNames.count(name) > 0;
    llvm::Type* type = carriesKind ? valueType() : value ? value->getType() : getLLVMType(declaration->type);
    llvm::AllocaInst* slot = createEntryBlockAlloca(function, name, type);
    llvm::Value* stored = value ? convertForStore(value, type, declaration->line, declaration->initializer.get())
                                : llvm::Constant::getNullValue(type);
    builder.CreateStore(stored, slot);
    namedValues[name] = slot;

    VarType kind = declaration->type;
    if (kind == VarType::Auto) kind = value ? inferKind(declaration->initializer.get(), variableTypes) : VarType::Auto;
    variableTypes[name] = carriesKind ? VarType::Auto : kind;

    std::string structure = inferStructName(declaration->initializer.get(), structDefinitions, g_varStructTypes);
    if (carriesKind)
        g_varStructTypes.erase(name);
    else if (!structure.empty())
        g_varStructTypes[name] = structure;
    if (isConstantName(name)) constantNames.insert(name);
}
