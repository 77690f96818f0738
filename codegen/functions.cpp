// User functions and structures. Every parameter and the result are values
// that carry their kind (a receiver is a pointer), so a decimal, a boolean
// or a text passes through a call whole. A body is generated in a fresh scope:
// neither the variables nor the kinds recorded for names in other functions
// reach it, and the generator's position and scope come back afterwards.

#include "codegen/llvm_generator.h"
#include "codegen/slot_kinds.h"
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
    for (std::size_t i = 0; i < definition->params.size(); ++i) {
        bool receiver = (i == 0 && !currentStructName.empty()) || isReceiverWord(definition->params[i].name.value);
        params.push_back(receiver ? static_cast<llvm::Type*>(builder.getPtrTy()) : valueType());
    }
    auto* type = llvm::FunctionType::get(valueType(), params, false);
    llvm::Function* function = llvm::Function::Create(type, llvm::Function::ExternalLinkage, generatedName, *module);
    // A function that only returns an expression is folded into its callers,
    // where the kinds of its arguments are known and its tests fall away.
    const auto& statements = definition->body->statements;
    if (statements.size() == 1 && dynamic_cast<const ReturnStatement*>(statements[0].get()))
        function->addFnAttr(llvm::Attribute::AlwaysInline);
    auto* entry = llvm::BasicBlock::Create(context, "தொடக்க_பிளாக்", function);

    llvm::BasicBlock* savedBlock = builder.GetInsertBlock();
    llvm::BasicBlock::iterator savedPoint = builder.GetInsertPoint();
    llvm::Function* savedFunction = currentFunction;
    std::string savedName = currentFunctionName;
    std::map<std::string, llvm::AllocaInst*> savedValues = namedValues;
    std::map<std::string, VarType> savedKinds = variableTypes;
    std::map<std::string, std::string> savedStructures = g_varStructTypes;
    std::set<std::string> savedValueSlots = valueSlotNames;

    currentFunction = function;
    currentFunctionName = generatedName;
    builder.SetInsertPoint(entry);
    namedValues.clear();
    variableTypes.clear();
    g_varStructTypes.clear();
    valueSlotNames = namesNeedingValueSlots(definition->body->statements, structDefinitions);
    for (const char* list : ARGUMENT_LIST_NAMES) variableTypes[list] = VarType::List;
    if (!currentStructName.empty()) {
        g_varStructTypes["தான்"] = currentStructName;
        g_varStructTypes["self"] = currentStructName;
    }
    for (std::size_t i = 0; i < definition->params.size(); ++i) {
        llvm::Argument* argument = function->getArg(i);
        const std::string& paramName = definition->params[i].name.value;
        argument->setName(paramName);
        llvm::AllocaInst* slot = createEntryBlockAlloca(function, paramName, argument->getType());
        builder.CreateStore(argument, slot);
        namedValues[paramName] = slot;
        if (!isReceiverWord(paramName)) variableTypes.erase(paramName);
    }
    for (const auto& statement : definition->body->statements) visitStatement(statement.get());
    if (blockIsOpen()) builder.CreateRet(llvm::Constant::getNullValue(valueType()));

    namedValues = savedValues;
    valueSlotNames = savedValueSlots;
    variableTypes = savedKinds;
    g_varStructTypes = savedStructures;
    if (!currentStructName.empty()) {
        g_varStructTypes["தான்"] = currentStructName;
        g_varStructTypes["self"] = currentStructName;
    }
    currentFunction = savedFunction;
    currentFunctionName = savedName;
    if (savedBlock)
        builder.SetInsertPoint(savedBlock, savedPoint);
    else
        builder.ClearInsertionPoint();
}

// The value is converted to the function's result type: a value that
// carries its kind, for user functions.
void LLVMGenerator::visitReturnStatement(const ReturnStatement* statement) {
    if (!currentFunction) return;
    llvm::Type* resultType = currentFunction->getReturnType();
    llvm::Value* value = statement->value ? visitExpression(statement->value.get()) : nullptr;
    if (resultType->isVoidTy()) {
        builder.CreateRetVoid();
        return;
    }
    if (!value) {
        builder.CreateRet(llvm::Constant::getNullValue(resultType));
        return;
    }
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
