// Lambda expressions: each becomes an internal function of values that carry
// their kind, generated on the spot; the expression's value is the function's
// address. The body starts from the same fresh state as a function's, so a
// lambda lowers alike wherever it stands (in a loop, a method, a try): it
// sees only its parameters and the program's argument list.

#include "codegen/function_versions.h"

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

    {
        LoweringState saved(*this);
        enterBody(function, llvm::BasicBlock::Create(context, "lambda_entry", function));
        for (std::size_t i = 0; i < lambda->params.size(); ++i) {
            const std::string& paramName = lambda->params[i].value;
            llvm::Argument* argument = function->getArg(static_cast<unsigned>(i));
            argument->setName(paramName);
            llvm::AllocaInst* slot = createEntryBlockAlloca(function, paramName, pair);
            builder.CreateStore(argument, slot);
            namedValues[paramName] = slot;
            valueSlotNames.insert(paramName);
        }
        llvm::Value* result = visitExpression(lambda->body.get());
        builder.CreateRet(toValue(result, lambda->body.get()));
    }
    loweredLambdas[lambda] = function;
    return function;
}
