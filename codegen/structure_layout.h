#pragma once

// The fixed property order of a structure (the parent chain first, a
// redeclared property keeping its first place) and the structure of a parent
// chain that defines a method. Every walk up a chain stops at a structure it
// has already seen, so a chain that leads back into itself never loops.

#include <map>
#include <string>
#include <vector>

#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/LLVMContext.h>

#include "parser/ast.h"

using StructureTable = std::map<std::string, StructDefinitionStatement*>;

struct StructPropertyInfo {
    std::string name;
    llvm::Type* type;
    const Expression* initializer;  // the default; not owned, may be null
};

std::vector<StructPropertyInfo> getStructPropertiesHelper(const std::string& name, const StructureTable& structures,
                                                          llvm::LLVMContext& context, llvm::IRBuilder<>& builder);

// The first structure from `name` up its parent chain that declares `method`,
// or "" when none does.
std::string findMethodStructHelper(const std::string& name, const std::string& method,
                                   const StructureTable& structures);

// A structure that is its own ancestor, or null when every chain ends.
const StructDefinitionStatement* findAncestryCycle(const StructureTable& structures);

// The position of `member` in `properties`, or -1.
int propertyIndex(const std::vector<StructPropertyInfo>& properties, const std::string& member);

// The named type "கட்டமைப்பு_" + name, created or completed with the
// property types when it has no body yet.
llvm::StructType* structureType(const std::string& name, const std::vector<StructPropertyInfo>& properties,
                                llvm::LLVMContext& context);
