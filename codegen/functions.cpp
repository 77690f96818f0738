// User functions and structures. In a function's general form every
// parameter and the result are values that carry their kind (a receiver is a
// pointer), so a decimal, a boolean or a text passes through a call whole;
// versions for machine numbers are in function_versions.cpp. A body is
// generated in a fresh scope:
// neither the variables nor the kinds recorded for names in other functions
// reach it, and the generator's position and scope come back afterwards.

#include "codegen/llvm_generator.h"
#include "codegen/function_versions.h"
#include "codegen/structure_layout.h"

namespace {

bool isReceiverWord(const std::string& name) { return name == "self" || name == "தான்"; }

const char* const ARGUMENT_LIST_NAMES[] = {"வாதங்கள்", "கட்டளை_வாதங்கள்"};

int structureLine(const StructDefinitionStatement& definition) {
    return definition.line > 0 ? definition.line : definition.name.line;
}

}  // namespace

void LLVMGenerator::visitFunctionDefinitionStatement(const FunctionDefinitionStatement* definition) {
    // Functions defined inside this body come first, so that the body can call them.
    std::string structName = currentStructName;
    currentStructName.clear();
    for (const auto& statement : definition->body->statements)
        if (auto* nested = dynamic_cast<const FunctionDefinitionStatement*>(statement.get()))
            visitFunctionDefinitionStatement(nested);
    currentStructName = structName;

    const std::string& name = definition->name.value;
    std::string generatedName = currentStructName.empty() ? "fn_" + name : "fn_" + currentStructName + "_" + name;
    std::vector<llvm::Type*> params;
    bool plain = currentStructName.empty();
    for (std::size_t i = 0; i < definition->params.size(); ++i) {
        bool receiver = (i == 0 && !currentStructName.empty()) || isReceiverWord(definition->params[i].name.value);
        plain = plain && !receiver;
        params.push_back(receiver ? static_cast<llvm::Type*>(builder.getPtrTy()) : valueType());
    }
    auto* type = llvm::FunctionType::get(valueType(), params, false);
    llvm::Function* function = llvm::Function::Create(type, llvm::Function::ExternalLinkage, generatedName, *module);
    if (plain) userFunctions[name] = definition;
    functionsBeingLowered.insert(generatedName);
    lowerFunctionBody(definition, function, {});
    functionsBeingLowered.erase(generatedName);
    if (!currentStructName.empty()) {
        g_varStructTypes["தான்"] = currentStructName;
        g_varStructTypes["self"] = currentStructName;
    }
}

// A body is lowered in a fresh scope, and the generator's position and scope
// come back afterwards (also when a version's body is given up).
void LLVMGenerator::lowerFunctionBody(const FunctionDefinitionStatement* definition, llvm::Function* function,
                                      const std::vector<VarType>& kinds) {
    // A function that only returns an expression is folded into its callers,
    // where the kinds of its arguments are known and its tests fall away.
    const auto& statements = definition->body->statements;
    if (statements.size() == 1 && dynamic_cast<const ReturnStatement*>(statements[0].get()))
        function->addFnAttr(llvm::Attribute::AlwaysInline);
    auto* entry = llvm::BasicBlock::Create(context, "தொடக்க_பிளாக்", function);

    LoweringState saved(*this);
    enterBody(function, entry);
    loweringVersion = saved.wasVersion();
    std::map<std::string, VarType> given;
    ListProof proof = listProofOf(*definition, kinds, given);
    std::map<std::string, VarType> givenLists = proof.givenLists;
    settleBodyKinds(statements, given, std::move(proof));
    // The callers' lists rely on the version keeping them of their kind.
    for (const auto& [name, element] : givenLists)
        if (!listElementKinds.count(name) || listElementKinds.at(name) != element) throw VersionAbandoned{};
    if (!currentStructName.empty()) {
        g_varStructTypes["தான்"] = currentStructName;
        g_varStructTypes["self"] = currentStructName;
    }
    for (std::size_t i = 0; i < definition->params.size(); ++i) {
        llvm::Value* argument = function->getArg(i);
        const std::string& paramName = definition->params[i].name.value;
        argument->setName(paramName);
        bool typed = i < kinds.size() && kinds[i] != VarType::Auto && !valueSlotNames.count(paramName);
        // A list comes as its bare address: it has no other form to be read in.
        if (i < kinds.size() && !typed && argument->getType()->isPointerTy()) throw VersionAbandoned{};
        if (i < kinds.size() && !typed) argument = toValue(argument);
        llvm::AllocaInst* slot = createEntryBlockAlloca(function, paramName, argument->getType());
        builder.CreateStore(argument, slot);
        namedValues[paramName] = slot;
        if (typed)
            variableTypes[paramName] = given.at(paramName);
        else if (!isReceiverWord(paramName))
            variableTypes.erase(paramName);
    }
    for (const auto& statement : statements) visitStatement(statement.get());
    if (blockIsOpen()) builder.CreateRet(llvm::Constant::getNullValue(function->getReturnType()));
}

// The state a body starts from, the same for a function, a method and a
// lambda, wherever its definition stands: nothing of the code around it
// (scope, kinds, open loops and tries, a pending append) reaches it.
void LLVMGenerator::enterBody(llvm::Function* function, llvm::BasicBlock* entry) {
    currentFunction = function;
    currentFunctionName = function->getName().str();
    builder.SetInsertPoint(entry);
    namedValues.clear();
    variableTypes.clear();
    g_varStructTypes.clear();
    g_tryCatchStack.clear();
    loopStack.clear();
    valueSlotNames.clear();
    listElementKinds.clear();
    oneKindLiterals.clear();
    pendingAppend = {};
    loweringVersion = false;
    for (const char* list : ARGUMENT_LIST_NAMES) variableTypes[list] = VarType::List;
}

// The value is converted to the function's result type: a value that
// carries its kind, for user functions.
void LLVMGenerator::visitReturnStatement(const ReturnStatement* statement) {
    if (!currentFunction) return;
    llvm::Type* resultType = currentFunction->getReturnType();
    llvm::Value* value = statement->value ? visitExpression(statement->value.get()) : nullptr;
    leaveTriesFrom(0);
    if (resultType->isVoidTy()) {
        builder.CreateRetVoid();
        return;
    }
    if (!value) {
        builder.CreateRet(llvm::Constant::getNullValue(resultType));
        return;
    }
    // A version's result is a machine number only when every return gives one.
    if (loweringVersion && value->getType() != resultType) throw VersionAbandoned{};
    builder.CreateRet(convertForStore(value, resultType, statement->line, statement->value.get()));
}

void LLVMGenerator::checkStructureAncestry() {
    if (const StructDefinitionStatement* looped = findAncestryCycle(structDefinitions))
        பிழை("ஸெவோ-323", structureLine(*looped),
            "'" + looped->name.value + "' தன்னைத்தானே முன்னோராகக் கொண்டுள்ளது");
}

void LLVMGenerator::visitStructDefinitionStatement(const StructDefinitionStatement* definition) {
    const std::string& name = definition->name.value;
    structureType(name, getStructPropertiesHelper(name, structDefinitions, context, builder), context);
    currentStructName = name;
    for (const auto& method : definition->methods) visitFunctionDefinitionStatement(method.get());
    currentStructName.clear();
}
