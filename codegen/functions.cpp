// User functions: every parameter and the result are 64-bit words (a receiver
// is a pointer). A body is generated in a fresh variable scope; the
// generator's position and scope come back afterwards.

#include "codegen/llvm_generator.h"

namespace {

bool isReceiverWord(const std::string& name) { return name == "self" || name == "தான்"; }

}  // namespace

void LLVMGenerator::visitFunctionDefinitionStatement(const FunctionDefinitionStatement* definition) {
    const std::string& name = definition->name.value;
    std::string generatedName = currentStructName.empty() ? "fn_" + name : "fn_" + currentStructName + "_" + name;
    std::vector<llvm::Type*> params;
    for (std::size_t i = 0; i < definition->params.size(); ++i) {
        bool receiver = (i == 0 && !currentStructName.empty()) || isReceiverWord(definition->params[i].name.value);
        params.push_back(receiver ? static_cast<llvm::Type*>(builder.getPtrTy()) : builder.getInt64Ty());
    }
    auto* type = llvm::FunctionType::get(builder.getInt64Ty(), params, false);
    llvm::Function* function = llvm::Function::Create(type, llvm::Function::ExternalLinkage, generatedName, *module);
    auto* entry = llvm::BasicBlock::Create(context, "தொடக்க_பிளாக்", function);

    llvm::BasicBlock* savedBlock = builder.GetInsertBlock();
    llvm::BasicBlock::iterator savedPoint = builder.GetInsertPoint();
    llvm::Function* savedFunction = currentFunction;
    std::string savedName = currentFunctionName;
    std::map<std::string, llvm::AllocaInst*> savedValues = namedValues;

    currentFunction = function;
    currentFunctionName = generatedName;
    builder.SetInsertPoint(entry);
    namedValues.clear();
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
    }
    for (const auto& statement : definition->body->statements) visitStatement(statement.get());
    if (blockIsOpen()) builder.CreateRet(builder.getInt64(0));

    namedValues = savedValues;
    currentFunction = savedFunction;
    currentFunctionName = savedName;
    if (savedBlock)
        builder.SetInsertPoint(savedBlock, savedPoint);
    else
        builder.ClearInsertionPoint();
}

// The value is converted to the function's result type; a decimal, which no
// word conversion in a return covers, becomes an integer rather than
// breaking the module.
void LLVMGenerator::visitReturnStatement(const ReturnStatement* statement) {
    if (!currentFunction) return;
    llvm::Type* resultType = currentFunction->getReturnType();
    llvm::Value* value = statement->value ? visitExpression(statement->value.get()) : nullptr;
    if (!value) {
        builder.CreateRet(llvm::ConstantInt::get(resultType, 0));
        return;
    }
    builder.CreateRet(convertForStore(value, resultType, statement->line));
}
