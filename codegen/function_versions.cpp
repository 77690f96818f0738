// Versions of user functions for machine numbers. A call whose arguments are
// all integers and decimals known at compile time goes to a version of the
// function taking them as i64 and double, made on first use; its result is a
// machine number too when every return of the body gives that one kind for
// those arguments (worked out before the body is lowered, recursion
// included). Anything else calls the general form, whose parameters and
// result carry their kinds. A version whose body turns out not to lower as
// such (a return of another kind, a coded error, a body the verifier
// refuses) is given up unseen and the general form serves its calls. Web
// modules keep the general form only.

#include "codegen/function_versions.h"

#include <llvm/IR/Verifier.h>

#include "codegen/builtin_registry.h"
#include "codegen/slot_kinds.h"

namespace {

using Key = std::pair<std::string, std::vector<VarType>>;

std::string versionName(const std::string& name, const std::vector<VarType>& kinds, VarType result) {
    std::string suffix;
    for (VarType kind : kinds) suffix += kind == VarType::Integer ? 'i' : 'd';
    return "fn_" + name + "." + suffix + "." + (result == VarType::Integer ? 'i' : 'd');
}

}  // namespace

bool isVersionKind(VarType kind) { return kind == VarType::Integer || kind == VarType::Decimal; }

LoweringState::LoweringState(LLVMGenerator& generator)
    : generator(generator),
      block(generator.builder.GetInsertBlock()),
      point(generator.builder.GetInsertPoint()),
      function(generator.currentFunction),
      functionName(generator.currentFunctionName),
      structName(generator.currentStructName),
      values(generator.namedValues),
      kinds(generator.variableTypes),
      structures(g_varStructTypes),
      valueSlots(generator.valueSlotNames),
      listKinds(generator.listElementKinds),
      listLiterals(generator.oneKindLiterals),
      tries(g_tryCatchStack),
      loops(generator.loopStack),
      append(generator.pendingAppend),
      version(generator.loweringVersion) {}

LoweringState::~LoweringState() {
    generator.namedValues = std::move(values);
    generator.variableTypes = std::move(kinds);
    g_varStructTypes = std::move(structures);
    generator.valueSlotNames = std::move(valueSlots);
    generator.listElementKinds = std::move(listKinds);
    generator.oneKindLiterals = std::move(listLiterals);
    g_tryCatchStack = std::move(tries);
    generator.loopStack = std::move(loops);
    generator.pendingAppend = append;
    generator.loweringVersion = version;
    generator.currentFunction = function;
    generator.currentFunctionName = std::move(functionName);
    generator.currentStructName = std::move(structName);
    if (block)
        generator.builder.SetInsertPoint(block, point);
    else
        generator.builder.ClearInsertionPoint();
}

void LLVMGenerator::settleBodyKinds(const StatementList& body, const std::map<std::string, VarType>& given,
                                    const std::set<std::string>& parameters) {
    BodyKinds kinds;
    if (!target->nativeRuntime) {
        kinds = scanBodyKinds(body, structDefinitions, given);
    } else {
        CallKinds calls = [this](const CallExpression& call, const std::vector<VarType>& argumentKinds) {
            return userCallKind(call, argumentKinds);
        };
        kinds = scanBodyKinds(body, structDefinitions, given, &calls, &parameters);
    }
    valueSlotNames = std::move(kinds.valueSlots);
    listElementKinds = std::move(kinds.listElements);
    oneKindLiterals = std::move(kinds.listLiterals);
}

// The kind a call of a user function gives when its arguments have `kinds`.
VarType LLVMGenerator::userCallKind(const CallExpression& call, const std::vector<VarType>& kinds) {
    auto* callee = dynamic_cast<const VariableAccess*>(call.callee.get());
    if (!target->nativeRuntime || !callee || findBuiltin(callee->name) || structDefinitions.count(callee->name)) return VarType::Auto;
    return versionResultKind(callee->name, kinds);
}

// Worked out from the returns of the body with the parameters of these
// kinds. A recursive call of the same version counts as nothing known yet,
// and the body is read again with each better guess until the guess holds.
// Another version of a function being worked out is not known at all.
VarType LLVMGenerator::versionResultKind(const std::string& name, const std::vector<VarType>& kinds) {
    auto function = userFunctions.find(name);
    if (function == userFunctions.end() || function->second->params.size() != kinds.size()) return VarType::Auto;
    for (VarType kind : kinds)
        if (!isVersionKind(kind)) return VarType::Auto;
    Key key{name, kinds};
    if (auto known = versionResults.find(key); known != versionResults.end()) return known->second;
    for (const auto& [other, result] : versionResults)
        if (other.first == name && result == VarType::Reserved) return VarType::Auto;

    const FunctionDefinitionStatement& definition = *function->second;
    std::map<std::string, VarType> given;
    for (std::size_t i = 0; i < kinds.size(); ++i) given[definition.params[i].name.value] = kinds[i];
    CallKinds calls = [this](const CallExpression& call, const std::vector<VarType>& argumentKinds) {
        return userCallKind(call, argumentKinds);
    };
    std::set<std::string> parameters;
    for (const Param& param : definition.params) parameters.insert(param.name.value);
    VarType result = VarType::Reserved;
    versionResults[key] = result;
    for (int round = 0; round < 6; ++round) {
        BodyKinds body = scanBodyKinds(definition.body->statements, structDefinitions, given, &calls, &parameters);
        std::set<VarType> returned = body.returned;
        returned.erase(VarType::Reserved);
        if (body.mayEndWithoutReturn) returned.insert(VarType::Integer);  // falling off the end gives 0
        VarType now = returned.size() == 1 ? *returned.begin() : returned.empty() ? VarType::Reserved : VarType::Auto;
        bool settled = now == result;
        result = now;
        versionResults[key] = result;
        if (settled) break;
    }
    if (!isVersionKind(result)) result = VarType::Auto;
    versionResults[key] = result;
    return result;
}

namespace {

// Everything a given-up version made: its function and the functions created
// after it (versions lowered inside it). Their bodies go first, so that no
// use is left when they are erased.
void discardFrom(llvm::Module& module, llvm::Function* first,
                 std::map<Key, llvm::Function*>& versions,
                 std::map<const LambdaExpression*, llvm::Function*>& lambdas,
                 std::map<llvm::AllocaInst*, std::vector<llvm::LoadInst*>>& textReads,
                 std::map<llvm::AllocaInst*, llvm::AllocaInst*>& ownedTexts) {
    std::vector<llvm::Function*> made;
    for (auto it = first->getIterator(); it != module.end(); ++it) made.push_back(&*it);
    std::set<llvm::Function*> gone(made.begin(), made.end());
    for (auto it = textReads.begin(); it != textReads.end();)
        it = gone.count(it->first->getFunction()) ? textReads.erase(it) : std::next(it);
    for (auto it = ownedTexts.begin(); it != ownedTexts.end();)
        it = gone.count(it->first->getFunction()) ? ownedTexts.erase(it) : std::next(it);
    for (auto it = versions.begin(); it != versions.end();)
        it = gone.count(it->second) ? versions.erase(it) : std::next(it);
    for (auto it = lambdas.begin(); it != lambdas.end();)
        it = gone.count(it->second) ? lambdas.erase(it) : std::next(it);
    for (llvm::Function* function : made) function->dropAllReferences();
    for (llvm::Function* function : made)
        if (function->use_empty()) function->eraseFromParent();
}

}  // namespace

// The version of `name` for arguments of `kinds`, made on first use; null
// where the general form must serve.
llvm::Function* LLVMGenerator::functionVersion(const std::string& name, const std::vector<VarType>& kinds) {
    Key key{name, kinds};
    if (auto made = functionVersions.find(key); made != functionVersions.end()) return made->second;
    VarType result = versionResultKind(name, kinds);
    if (functionsBeingLowered.count("fn_" + name) || !isVersionKind(result)) return nullptr;

    const FunctionDefinitionStatement* definition = userFunctions.at(name);
    std::vector<llvm::Type*> params;
    for (VarType kind : kinds) params.push_back(getLLVMType(kind));
    auto* type = llvm::FunctionType::get(getLLVMType(result), params, false);
    llvm::Function* function = llvm::Function::Create(type, llvm::Function::InternalLinkage,
                                                      versionName(name, kinds, result), *module);
    functionVersions[key] = function;
    functionsBeingLowered.insert("fn_" + name);
    bool lowered = true;
    // A version may be made while another one's body is lowered: that one
    // is still a version afterwards.
    const bool outerVersion = loweringVersion;
    try {
        loweringVersion = true;
        lowerFunctionBody(definition, function, kinds);
        lowered = !llvm::verifyFunction(*function);
    } catch (const VersionAbandoned&) {
        lowered = false;
    }
    loweringVersion = outerVersion;
    functionsBeingLowered.erase("fn_" + name);
    if (lowered) return function;
    discardFrom(*module, function, functionVersions, loweredLambdas, textSlotReads, ownedTexts);
    functionVersions[key] = nullptr;
    return nullptr;
}

// Arguments are lowered once, in order; their machine types pick the form.
llvm::Value* LLVMGenerator::callUserFunction(const CallExpression& call, const std::string& name,
                                             llvm::Function* general) {
    llvm::FunctionType* type = general->getFunctionType();
    if (!target->nativeRuntime || type->getNumParams() != call.arguments.size() || !userFunctions.count(name))
        return callWithArguments(call, general, {}, "calltmp");
    std::vector<llvm::Value*> values;
    std::vector<VarType> kinds;
    for (const auto& argument : call.arguments) {
        llvm::Value* value = visitExpression(argument.get());
        values.push_back(value);
        bool number = value && (value->getType()->isIntegerTy(64) || value->getType()->isDoubleTy());
        kinds.push_back(!number ? VarType::Auto : value->getType()->isDoubleTy() ? VarType::Decimal : VarType::Integer);
    }
    bool numbers = std::all_of(kinds.begin(), kinds.end(), isVersionKind);
    llvm::Function* version = numbers ? functionVersion(name, kinds) : nullptr;
    std::vector<llvm::Value*> arguments;
    for (std::size_t i = 0; i < values.size(); ++i)
        arguments.push_back(version ? values[i]
                                    : convertArgument(values[i], type->getParamType(i), call.arguments[i].get()));
    return builder.CreateCall(version ? version : general, arguments, "calltmp");
}
