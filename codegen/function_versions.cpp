// Versions of user functions for machine numbers. A call whose arguments are
// all integers and decimals known at compile time goes to a version of the
// function taking them as i64 and double, made on first use; its result is a
// machine number too when every return of the body gives that one kind for
// those arguments (worked out before the body is lowered, recursion
// included). A list of one kind (slot_kinds.h) goes as its bare address to a
// version that reads its elements as machine numbers too, when that
// version's body keeps it so; values of other kinds may then stand beside
// it, as in the general form. Anything else calls the general form, whose parameters and
// result carry their kinds. A version whose body turns out not to lower as
// such (a return of another kind, a coded error, a body the verifier
// refuses) is given up unseen and the general form serves its calls. Web
// modules keep the general form only.

#include "codegen/function_versions.h"

#include <algorithm>

#include <llvm/IR/Verifier.h>

#include "codegen/builtin_registry.h"
#include "codegen/slot_kinds.h"

namespace {

using Key = std::pair<std::string, std::vector<VarType>>;

std::string versionName(const std::string& name, const std::vector<VarType>& kinds, VarType result) {
    std::string suffix;
    for (VarType kind : kinds) {
        VarType element = elementKindOf(kind);
        if (element != VarType::Auto) kind = element;
        char letter = kind == VarType::Integer ? 'i' : kind == VarType::Decimal ? 'd' : kind == VarType::Auto ? 'v' : 'b';
        suffix += element != VarType::Auto ? static_cast<char>(letter - 'a' + 'A') : letter;
    }
    return "fn_" + name + "." + suffix + "." + (result == VarType::Integer ? 'i' : 'd');
}

}  // namespace

bool isVersionKind(VarType kind) {
    return kind == VarType::Integer || kind == VarType::Decimal || elementKindOf(kind) != VarType::Auto;
}

// Values that carry their kind may stand beside a list of one kind: the
// version is worth its making for the list alone.
bool isVersionSignature(const std::vector<VarType>& kinds) {
    bool list = false;
    for (VarType kind : kinds) {
        if (kind != VarType::Auto && !isVersionKind(kind)) return false;
        list = list || elementKindOf(kind) != VarType::Auto;
    }
    return list || std::find(kinds.begin(), kinds.end(), VarType::Auto) == kinds.end();
}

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
                                    ListProof proof) {
    BodyKinds kinds;
    if (!target->nativeRuntime) {
        kinds = scanBodyKinds(body, structDefinitions, given);
    } else {
        kinds = scanWithVersions(body, given, proof);
    }
    valueSlotNames = std::move(kinds.valueSlots);
    listElementKinds = std::move(kinds.listElements);
    oneKindLiterals = std::move(kinds.listLiterals);
}

// Calls of user functions are read as calls of their versions.
BodyKinds LLVMGenerator::scanWithVersions(const StatementList& body, const std::map<std::string, VarType>& given,
                                          ListProof& proof) {
    CallKinds calls = [this](const CallExpression& call, const std::vector<VarType>& argumentKinds) {
        return userCallKind(call, argumentKinds);
    };
    proof.keeps = [this](const CallExpression& call, const std::vector<VarType>& argumentKinds, std::size_t i) {
        return keepsListArgument(call, argumentKinds, i);
    };
    return scanBodyKinds(body, structDefinitions, given, &calls, &proof);
}

ListProof LLVMGenerator::listProofOf(const FunctionDefinitionStatement& definition, const std::vector<VarType>& kinds,
                                     std::map<std::string, VarType>& given) {
    ListProof proof;
    for (std::size_t i = 0; i < definition.params.size(); ++i) {
        const std::string& name = definition.params[i].name.value;
        proof.parameters.insert(name);
        if (i >= kinds.size()) continue;
        VarType element = elementKindOf(kinds[i]);
        given[name] = element == VarType::Auto ? kinds[i] : VarType::List;
        if (element != VarType::Auto) proof.givenLists[name] = element;
    }
    return proof;
}

// Worked out from the callee's body as its version would be lowered. A call
// met again while its own answer is being worked out gets the answer
// assumed so far (at first: every list kept); the body is read again with
// what it showed until the assumption holds. An answer that rests on a guess
// about another call is remembered only once that call is settled too.
bool LLVMGenerator::keepsListArgument(const CallExpression& call, const std::vector<VarType>& kinds,
                                      std::size_t position) {
    auto* callee = dynamic_cast<const VariableAccess*>(call.callee.get());
    if (!target->nativeRuntime || !callee || findBuiltin(callee->name) || structDefinitions.count(callee->name))
        return false;
    auto function = userFunctions.find(callee->name);
    if (function == userFunctions.end() || function->second->params.size() != kinds.size()) return false;
    if (!isVersionSignature(kinds)) return false;
    Key key{callee->name, kinds};
    if (auto known = keptLists.find(key); known != keptLists.end()) return known->second.count(position) > 0;
    if (auto pending = listsBeingProven.find(key); pending != listsBeingProven.end()) {
        ++listGuesses;
        return pending->second.count(position) > 0;
    }
    const FunctionDefinitionStatement& definition = *function->second;
    const int guessesBefore = listGuesses;
    std::set<std::size_t> assumed, kept;
    for (std::size_t i = 0; i < kinds.size(); ++i) assumed.insert(i);
    for (;;) {
        listsBeingProven[key] = assumed;
        std::map<std::string, VarType> given;
        ListProof proof = listProofOf(definition, kinds, given);
        BodyKinds body = scanWithVersions(definition.body->statements, given, proof);
        listsBeingProven.erase(key);
        kept.clear();
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            auto found = body.listElements.find(definition.params[i].name.value);
            if (found != body.listElements.end() && found->second == elementKindOf(kinds[i])) kept.insert(i);
        }
        if (std::includes(kept.begin(), kept.end(), assumed.begin(), assumed.end())) break;
        std::set<std::size_t> narrower;
        for (std::size_t i : assumed)
            if (kept.count(i)) narrower.insert(i);
        assumed = std::move(narrower);
    }
    if (listGuesses == guessesBefore || listsBeingProven.empty()) keptLists[key] = kept;
    return kept.count(position) > 0;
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
    if (!isVersionSignature(kinds)) return VarType::Auto;
    Key key{name, kinds};
    if (auto known = versionResults.find(key); known != versionResults.end()) return known->second;
    for (const auto& [other, result] : versionResults)
        if (other.first == name && result == VarType::Reserved) return VarType::Auto;

    const FunctionDefinitionStatement& definition = *function->second;
    std::map<std::string, VarType> given;
    ListProof proof = listProofOf(definition, kinds, given);
    VarType result = VarType::Reserved;
    versionResults[key] = result;
    for (int round = 0; round < 6; ++round) {
        BodyKinds body = scanWithVersions(definition.body->statements, given, proof);
        std::set<VarType> returned = body.returned;
        returned.erase(VarType::Reserved);
        if (body.mayEndWithoutReturn) returned.insert(VarType::Integer);  // falling off the end gives 0
        VarType now = returned.size() == 1 ? *returned.begin() : returned.empty() ? VarType::Reserved : VarType::Auto;
        bool settled = now == result;
        result = now;
        versionResults[key] = result;
        if (settled) break;
    }
    if (result != VarType::Integer && result != VarType::Decimal) result = VarType::Auto;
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
    for (VarType kind : kinds)
        params.push_back(kind == VarType::Auto                   ? valueType()
                         : elementKindOf(kind) != VarType::Auto ? builder.getPtrTy()
                                                                 : getLLVMType(kind));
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
        VarType element = provenElementKind(argument.get());
        if (value && value->getType()->isPointerTy() && element != VarType::Auto)
            kinds.push_back(listOfKind(element));
        else
            kinds.push_back(!number ? VarType::Auto
                                    : value->getType()->isDoubleTy() ? VarType::Decimal : VarType::Integer);
    }
    llvm::Function* version = isVersionSignature(kinds) ? functionVersion(name, kinds) : nullptr;
    std::vector<llvm::Value*> arguments;
    for (std::size_t i = 0; i < values.size(); ++i)
        arguments.push_back(version && kinds[i] != VarType::Auto
                                ? values[i]
                                : convertArgument(values[i], type->getParamType(i), call.arguments[i].get()));
    return builder.CreateCall(version ? version : general, arguments, "calltmp");
}
