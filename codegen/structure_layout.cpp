/*
 * Works out, from the table of structure definitions, the field order and machine types of a
 * structure's record and the structure that owns a method. Every query walks the parent chain
 * afresh and keeps nothing between calls: the layout reads it from the root down, the method
 * lookup from the nearest structure up. A position in the property list is also the field's number
 * in the record type, so both must come from the same list.
 */
#include "codegen/structure_layout.h"

#include <set>

namespace {

// The field type of a declaration: a decimal or boolean kind, or such an
// initial value, gives the machine type; every other field holds a value
// that carries its kind (value_model.h), since a field may later hold any.
llvm::Type* fieldType(const VarDeclaration& field, llvm::IRBuilder<>& b) {
    if (field.type == VarType::Decimal) return b.getDoubleTy();
    if (field.type == VarType::Boolean) return b.getInt1Ty();
    const Expression* init = field.initializer.get();
    // Only a literal settles the type here; a missing initial value fails both casts and falls
    // through to the pair below.
    if (field.type == VarType::Auto || field.type == VarType::Integer || field.type == VarType::Reserved) {
        if (dynamic_cast<const DoubleLiteral*>(init)) return b.getDoubleTy();
        if (dynamic_cast<const BooleanLiteral*>(init)) return b.getInt1Ty();
    }
    // An unnamed type is shared by its contents, so every such field in one context gets the same
    // type object.
    return llvm::StructType::get(b.getContext(), {b.getInt64Ty(), b.getInt64Ty()});
}

const StructDefinitionStatement* definitionOf(const std::string& name, const StructureTable& structures) {
    auto found = structures.find(name);
    return found == structures.end() ? nullptr : found->second;
}

// The chain from `name` up, root last; stops before a structure seen already.
std::vector<const StructDefinitionStatement*> chainOf(const std::string& name, const StructureTable& structures) {
    std::vector<const StructDefinitionStatement*> chain;
    std::set<const StructDefinitionStatement*> seen;
    // A parent name not in the table ends the chain as a root would. With A under B and B under A,
    // the chain from A is A, B.
    for (const StructDefinitionStatement* d = definitionOf(name, structures); d && seen.insert(d).second;
         d = d->hasParent ? definitionOf(d->parent.value, structures) : nullptr)
        chain.push_back(d);
    return chain;
}

}  // namespace

std::vector<StructPropertyInfo> getStructPropertiesHelper(const std::string& name, const StructureTable& structures,
                                                          llvm::LLVMContext&, llvm::IRBuilder<>& builder) {
    std::vector<const StructDefinitionStatement*> chain = chainOf(name, structures);
    std::vector<StructPropertyInfo> properties;
    // If the root has x, y and the child redeclares x and adds z, the order is x, y, z, with x
    // taking the child's type and default.
    for (auto d = chain.rbegin(); d != chain.rend(); ++d) {
        for (const auto& field : (*d)->fields) {
            StructPropertyInfo info{field->name, fieldType(*field, builder), field->initializer.get()};
            int at = propertyIndex(properties, field->name);
            if (at < 0)
                properties.push_back(info);
            else
                properties[at] = info;
        }
    }
    return properties;
}

std::string findMethodStructHelper(const std::string& name, const std::string& method,
                                   const StructureTable& structures) {
    if (name.empty()) return "";
    for (const StructDefinitionStatement* d : chainOf(name, structures))
        for (const auto& m : d->methods)
            if (m->name.value == method) return d->name.value;
    return "";
}

const StructDefinitionStatement* findAncestryCycle(const StructureTable& structures) {
    for (const auto& [name, definition] : structures) {
        std::vector<const StructDefinitionStatement*> chain = chainOf(name, structures);
        const StructDefinitionStatement* last = chain.back();
        // Only a structure on the cycle itself matches: with C under A, and A and B under each
        // other, C's chain ends at B, whose parent is A and not C. A is found on its own turn.
        if (last->hasParent && definitionOf(last->parent.value, structures) == definition) return definition;
    }
    return nullptr;
}

int propertyIndex(const std::vector<StructPropertyInfo>& properties, const std::string& member) {
    for (std::size_t i = 0; i < properties.size(); ++i)
        if (properties[i].name == member) return static_cast<int>(i);
    return -1;
}

llvm::StructType* structureType(const std::string& name, const std::vector<StructPropertyInfo>& properties,
                                llvm::LLVMContext& context) {
    std::vector<llvm::Type*> types;
    for (const StructPropertyInfo& p : properties) types.push_back(p.type);
    const std::string typeName = "கட்டமைப்பு_" + name;
    // Looked up first because creating a second type under a taken name would give a distinct,
    // renamed one. A type that already has a body is returned as it stands, whatever properties
    // are passed.
    llvm::StructType* type = llvm::StructType::getTypeByName(context, typeName);
    if (!type) return llvm::StructType::create(context, types, typeName, false);
    if (type->isOpaque()) type->setBody(types, false);
    return type;
}
