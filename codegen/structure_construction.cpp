// Construction of a structure object: a heap record of the structure's type,
// every property set to its default (evaluated anew at each construction,
// in the caller), then the "துவக்கம்" of the structure or of its nearest
// ancestor, with the object first.

#include <set>

#include "codegen/llvm_generator.h"
#include "codegen/structure_layout.h"

namespace {

// Structures whose defaults are being evaluated: a default that constructs
// its own structure again would never finish.
std::set<std::string> g_constructing;

struct ConstructingGuard {
    std::string name;
    explicit ConstructingGuard(std::string n) : name(std::move(n)) { g_constructing.insert(name); }
    ~ConstructingGuard() { g_constructing.erase(name); }
};

}  // namespace

llvm::Value* LLVMGenerator::constructStructure(const CallExpression& call, const std::string& name) {
    std::vector<StructPropertyInfo> properties = getStructPropertiesHelper(name, structDefinitions, context, builder);
    llvm::StructType* type = structureType(name, properties, context);
    llvm::Type* i64 = builder.getInt64Ty();
    llvm::Value* end = builder.CreateGEP(type, llvm::ConstantPointerNull::get(builder.getPtrTy()),
                                         builder.getInt32(1), "size_gep");
    llvm::Value* size = builder.CreatePtrToInt(end, i64);
    llvm::Value* object = builder.CreateCall(rt.malloc, {size}, "new_" + name);

    if (g_constructing.count(name))
        பிழை("ஸெவோ-335", call.line, "'" + name + "' தன் இயல்பு மதிப்பிலேயே மீண்டும் உருவாக்கப்படுகிறது");
    ConstructingGuard guard(name);
    for (std::size_t i = 0; i < properties.size(); ++i) {
        const StructPropertyInfo& property = properties[i];
        llvm::Value* field = builder.CreateStructGEP(type, object, static_cast<unsigned>(i));
        llvm::Value* value = property.initializer ? visitExpression(property.initializer) : nullptr;
        value = value ? convertForStore(value, property.type, property.initializer->line, property.initializer)
                      : llvm::Constant::getNullValue(property.type);
        builder.CreateStore(value, field);
    }
    g_constructing.erase(name);  // the constructor may build more of these

    // A structure without its own constructor takes the nearest ancestor's;
    // with none in the chain it takes no values, and values given are an error
    // rather than silently dropped.
    std::string owner = findMethodStructHelper(name, "துவக்கம்", structDefinitions);
    llvm::Function* constructor = owner.empty() ? nullptr : module->getFunction("fn_" + owner + "_துவக்கம்");
    if (!constructor) {
        if (!call.arguments.empty()) reportArgumentCount("ஸெவோ-333", name, 0, call.arguments.size(), call.line);
        return object;
    }
    // A constructor declared without parameters gets no receiver.
    std::vector<llvm::Value*> leading;
    if (constructor->arg_size() > 0) {
        llvm::Type* receiverType = constructor->getFunctionType()->getParamType(0);
        leading.push_back(receiverType->isIntegerTy() ? builder.CreatePtrToInt(object, receiverType) : object);
    }
    std::size_t expected = constructor->arg_size() - leading.size();
    if (call.arguments.size() != expected)
        reportArgumentCount("ஸெவோ-333", name, expected, call.arguments.size(), call.line);
    callWithArguments(call, constructor, std::move(leading), "");
    return object;
}
