// Method calls: the list methods by name first, whatever the object; then the
// methods of structures, found up the parent chain of the object's known
// structure, or, when its structure is unknown, in the first structure (by
// name) whose chain declares the method.

#include "codegen/llvm_generator.h"
#include "codegen/structure_layout.h"

namespace {

bool isReceiverWord(const std::string& name) { return name == "self" || name == "தான்"; }

}  // namespace

std::string LLVMGenerator::knownStructureOf(const Expression* object) const {
    auto* access = dynamic_cast<const VariableAccess*>(object);
    if (!access) return "";
    if (isReceiverWord(access->name)) return currentStructName;
    auto found = g_varStructTypes.find(access->name);
    return found == g_varStructTypes.end() ? "" : found->second;
}

llvm::Value* LLVMGenerator::lowerMethodCall(const CallExpression& call, const GetExpression& callee,
                                            llvm::Value* object) {
    const std::string& method = callee.member.value;
    llvm::Value* result = nullptr;
    if (lowerListMethod(call, callee, object, method, result)) return result;

    if (object && isValue(object)) return methodOfValue(call, object, method);
    std::string receiver = knownStructureOf(callee.object.get());
    std::string owner;
    if (!receiver.empty()) {
        owner = findMethodStructHelper(receiver, method, structDefinitions);
    } else {
        for (const auto& entry : structDefinitions) {
            owner = findMethodStructHelper(entry.first, method, structDefinitions);
            if (!owner.empty()) break;
        }
    }
    if (owner.empty()) return nullptr;
    llvm::Function* function = module->getFunction("fn_" + owner + "_" + method);
    if (!function) return nullptr;
    // An object that yields nothing an address can be made of has no method.
    if (!object || !(object->getType()->isPointerTy() || object->getType()->isIntegerTy())) return nullptr;

    // A method declared without parameters gets no receiver.
    std::vector<llvm::Value*> leading;
    if (function->arg_size() > 0) {
        llvm::Type* receiverType = function->getFunctionType()->getParamType(0);
        llvm::Value* self = object;
        if (receiverType->isPointerTy() && object->getType()->isIntegerTy())
            self = builder.CreateIntToPtr(builder.CreateSExtOrTrunc(object, builder.getInt64Ty()), receiverType);
        leading.push_back(self);
    }
    std::size_t expected = function->arg_size() - leading.size();
    if (call.arguments.size() != expected)
        reportArgumentCount("ஸெவோ-331", method, expected, call.arguments.size(), call.line);
    return callWithArguments(call, function, std::move(leading), "method_res");
}

// A method of a value that carries its kind: the kind names the structure,
// so the call goes to that structure's method, chosen at run time among the
// structures that have one; any other value is the run-time error.
llvm::Value* LLVMGenerator::methodOfValue(const CallExpression& call, llvm::Value* value, const std::string& method) {
    std::vector<llvm::Value*> arguments;
    for (const auto& argument : call.arguments)
        arguments.push_back(toValue(visitExpression(argument.get()), argument.get()));
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    llvm::AllocaInst* result = createEntryBlockAlloca(function, "method_res", valueType());
    auto* done = llvm::BasicBlock::Create(context, "method_done", function);
    llvm::Value* kind = kindOf(value);
    llvm::Value* self = builder.CreateIntToPtr(payloadOf(value), builder.getPtrTy());
    for (const auto& entry : structDefinitions) {
        std::string owner = findMethodStructHelper(entry.first, method, structDefinitions);
        llvm::Function* target = owner.empty() ? nullptr : module->getFunction("fn_" + owner + "_" + method);
        if (!target || target->arg_size() != arguments.size() + 1) continue;
        auto* match = llvm::BasicBlock::Create(context, "method_kind", function);
        auto* next = llvm::BasicBlock::Create(context, "method_next", function);
        builder.CreateCondBr(builder.CreateICmpEQ(kind, builder.getInt64(structureKind(entry.first))), match, next);
        builder.SetInsertPoint(match);
        std::vector<llvm::Value*> passed{self};
        for (std::size_t i = 0; i < arguments.size(); ++i)
            passed.push_back(convertForStore(arguments[i], target->getFunctionType()->getParamType(i + 1), call.line));
        builder.CreateStore(toValue(builder.CreateCall(target, passed, "method_res")), result);
        builder.CreateBr(done);
        builder.SetInsertPoint(next);
    }
    emitRuntimeCheck(builder.getTrue(), "வகை_பிழை", "வகை_சரி",
                     "ஸெவோ-303: இந்த மதிப்புக்கு அந்தச் செயல் இல்லை (Type Mismatch)!", "err_method", "err_method_msg");
    if (blockIsOpen()) builder.CreateBr(done);
    builder.SetInsertPoint(done);
    return builder.CreateLoad(valueType(), result, "method_value");
}
