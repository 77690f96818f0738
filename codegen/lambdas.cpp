// Lambda expressions: each becomes an internal function of values that carry
// their kind,
// generated on the spot; the expression's value is the function's address.
// The body sees only its parameters (and the program's argument list): the
// slots of the enclosing function belong to another function.

#include "codegen/llvm_generator.h"

namespace {

// Never reset: numbering goes on across compilations in one process.
int lambdaCount = 0;

}  // namespace

llvm::Value* LLVMGenerator::visitLambdaExpression(const LambdaExpression* lambda) {
    // Lowered once: a version of the enclosing function uses the same lambda.
    if (auto lowered = loweredLambdas.find(lambda); lowered != loweredLambdas.end()) return lowered->second;
    llvm::Type* pair = valueType();
    std::string name = "lambda_" + std::to_string(lambdaCount++);
    auto* type = llvm::FunctionType::get(pair, std::vector<llvm::Type*>(lambda->params.size(), pair), false);
    llvm::Function* function = llvm::Function::Create(type, llvm::Function::InternalLinkage, name, *module);

    llvm::BasicBlock* savedBlock = builder.GetInsertBlock();
    llvm::BasicBlock::iterator savedPoint = builder.GetInsertPoint();
    llvm::Function* savedFunction = currentFunction;
    std::string savedName = currentFunctionName;
    auto savedValues = namedValues;
    auto savedKinds = variableTypes;
    auto savedStructures = g_varStructTypes;
    auto savedTries = g_tryCatchStack;

    currentFunction = function;
    currentFunctionName = name;
    builder.SetInsertPoint(llvm::BasicBlock::Create(context, "lambda_entry", function));
    namedValues.clear();
    g_tryCatchStack.clear();  // a failed check in the body cannot jump into the caller's catch
    for (std::size_t i = 0; i < lambda->params.size(); ++i) {
        const std::string& paramName = lambda->params[i].value;
        llvm::Argument* argument = function->getArg(static_cast<unsigned>(i));
        argument->setName(paramName);
        llvm::AllocaInst* slot = createEntryBlockAlloca(function, paramName, pair);
        builder.CreateStore(argument, slot);
        namedValues[paramName] = slot;
        variableTypes.erase(paramName);
        g_varStructTypes.erase(paramName);
    }
    llvm::Value* result = visitExpression(lambda->body.get());
    builder.CreateRet(toValue(result, lambda->body.get()));

    namedValues = std::move(savedValues);
    variableTypes = std::move(savedKinds);
    g_varStructTypes = std::move(savedStructures);
    g_tryCatchStack = std::move(savedTries);
    currentFunction = savedFunction;
    currentFunctionName = savedName;
    if (savedBlock)
        builder.SetInsertPoint(savedBlock, savedPoint);
    else
        builder.ClearInsertionPoint();
    loweredLambdas[lambda] = function;
    return function;
}
