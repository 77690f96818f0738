#pragma once

// The kind a variable takes from the form of its initial or assigned value,
// decided at compile time from node classes, builtin names and the kinds
// already recorded for other variables.

#include <map>
#include <string>

#include "parser/ast.h"

// The kind of the value `expression` gives; Auto when nothing tells. An
// absent expression is Auto too.
VarType inferKind(const Expression* expression, const std::map<std::string, VarType>& recorded);

// The structure a construction or a copied variable carries, or "" when none.
std::string inferStructName(const Expression* expression,
                            const std::map<std::string, StructDefinitionStatement*>& structures,
                            const std::map<std::string, std::string>& recorded);

// A constant is named exactly "மாறிலி" or begins with "மாறிலி_".
bool isConstantName(const std::string& name);
