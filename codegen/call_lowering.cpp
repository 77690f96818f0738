// Calls. A method call goes to the list methods, then to the structure
// methods; a call by name is resolved at compile time, first match wins:
// builtins (the registry walks their families in the language's order),
// structure construction, user functions ("fn_" + name), then any function
// already in the module under the bare name. Nothing is looked up at run time.

#include "codegen/builtin_registry.h"
#include "codegen/llvm_generator.h"
#include "codegen/value_model.h"

namespace {

const char* const kTextExpected = "ஸெவோ-303: உரை எதிர்பார்க்கப்பட்டது (Type Mismatch)!";

}  // namespace


llvm::Value* LLVMGenerator::visitCallExpression(const CallExpression* call) {
    const Expression* callee = call->callee.get();
    if (auto* get = dynamic_cast<const GetExpression*>(callee))
        return lowerMethodCall(*call, *get, visitExpression(get->object.get()));
    if (auto* access = dynamic_cast<const VariableAccess*>(callee)) return lowerNamedCall(*call, access->name);
    return nullptr;  // no callee, or one of another form: no value
}

llvm::Value* LLVMGenerator::lowerNamedCall(const CallExpression& call, const std::string& name) {
    if (BuiltinLowering builtin = findBuiltin(name)) return (this->*builtin)(call, name);
    if (structDefinitions.count(name)) return constructStructure(call, name);
    llvm::Function* function = module->getFunction("fn_" + name);
    if (!function) function = module->getFunction(name);
    if (!function) பிழை("ஸெவோ-332", call.line, "அழைக்க முடியாத செயல்: " + name);

    auto declared = functionParams.find(name);
    if (declared != functionParams.end() && declared->second.size() != call.arguments.size())
        reportArgumentCount("ஸெவோ-331", name, declared->second.size(), call.arguments.size(), call.line);
    if (function->getName() == "fn_" + name) return callUserFunction(call, name, function);
    return callWithArguments(call, function, {}, "calltmp");
}

// The count is checked against the callee's own type before any argument
// is evaluated, so that no call of the wrong shape is ever emitted.
llvm::Value* LLVMGenerator::callWithArguments(const CallExpression& call, llvm::Function* function,
                                              std::vector<llvm::Value*> leading, const char* valueName) {
    llvm::FunctionType* type = function->getFunctionType();
    std::size_t fixed = type->getNumParams();
    std::size_t given = leading.size() + call.arguments.size();
    if (given < fixed || (given > fixed && !type->isVarArg())) {
        std::string shown = function->getName().str();
        if (shown.rfind("fn_", 0) == 0) shown = shown.substr(3);
        reportArgumentCount("ஸெவோ-331", shown, fixed - leading.size(), call.arguments.size(), call.line);
    }
    std::vector<llvm::Value*> arguments = std::move(leading);
    for (const auto& argument : call.arguments) {
        llvm::Value* value = visitExpression(argument.get());
        std::size_t position = arguments.size();
        if (position < fixed)
            value = convertArgument(value, type->getParamType(position), argument.get());
        else if (!value)
            value = builder.getInt64(0);  // the variadic part: a missing value is a zero word
        else if (isValue(value))
            value = payloadOf(value);
        arguments.push_back(value);
    }
    if (type->getReturnType()->isVoidTy()) {
        builder.CreateCall(function, arguments);
        return nullptr;  // nothing to use as a value
    }
    return builder.CreateCall(function, arguments, valueName);
}

// A user function takes values that carry their kind. For a C function,
// integers widen signed (a true becomes all ones) and an integer for a
// decimal parameter becomes a decimal. Anything else cannot be passed.
llvm::Value* LLVMGenerator::convertArgument(llvm::Value* value, llvm::Type* paramType, const Expression* source) {
    int line = source->line;
    if (!value) return llvm::Constant::getNullValue(paramType);
    llvm::Type* type = value->getType();
    if (type == paramType) return value;
    if (paramType->isIntegerTy(1)) return conditionOf(value, line);
    if (paramType->isPointerTy() && isValue(value)) {
        // Only a value holding an address may reach a C function's address.
        llvm::Value* number = builder.CreateICmpULE(kindOf(value), builder.getInt64(valuemodel::kBoolean));
        emitRuntimeCheck(number, "வகை_பிழை", "வகை_சரி", kTextExpected, "err_addr", "err_addr_msg");
        return builder.CreateIntToPtr(payloadOf(value), paramType);
    }
    if (paramType == valueType() || isValue(value)) return convertForStore(value, paramType, line, source);
    if (paramType->isIntegerTy()) {
        if (type->isIntegerTy()) return builder.CreateSExtOrTrunc(value, paramType);
        if (type->isPointerTy()) return builder.CreatePtrToInt(value, paramType);
        if (type->isFloatingPointTy()) {
            return builder.CreateFPToSI(value, paramType);
        }
    }
    if (paramType->isFloatingPointTy()) {
        if (type->isIntegerTy(1)) return builder.CreateUIToFP(value, paramType);
        if (type->isIntegerTy()) return builder.CreateSIToFP(value, paramType);
        if (type->isFloatingPointTy()) return builder.CreateFPCast(value, paramType);
    }
    // A number is never taken for an address.
    பிழை("ஸெவோ-303", line, "");
}

void LLVMGenerator::reportArgumentCount(const std::string& code, const std::string& name, std::size_t expected,
                                        std::size_t given, int line) {
    பிழை(code, line,
        "'" + name + "' " + std::to_string(expected) + " உள்ளீடுகளை ஏற்கும், ஆனால் " + std::to_string(given) +
            " கொடுக்கப்பட்டுள்ளது.");
}
