#pragma once

// Which variables of one body are given values of more than one kind, or of
// a kind the tree does not tell: their slots hold values that carry their
// kind (value_model.h). Every other variable keeps the machine type of its
// one kind, so arithmetic on it needs no run-time test.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "parser/ast.h"

// The kind a call of a user function gives, asked with the kinds of its
// arguments; Auto when it is not known. While a recursive function's result
// is still being worked out it may answer Reserved: nothing known yet.
using CallKinds = std::function<VarType(const CallExpression&, const std::vector<VarType>&)>;

struct BodyKinds {
    std::set<std::string> valueSlots;  // names whose slots carry their kind
    std::set<VarType> returned;        // kinds the body's return statements give
    bool mayEndWithoutReturn = true;
};

// `given` holds kinds known on entry (a function's parameters); `calls`
// tells the kinds of calls of user functions.
BodyKinds scanBodyKinds(const StatementList& body, const std::map<std::string, StructDefinitionStatement*>& structures,
                        const std::map<std::string, VarType>& given = {}, const CallKinds* calls = nullptr);

std::set<std::string> namesNeedingValueSlots(const StatementList& body,
                                             const std::map<std::string, StructDefinitionStatement*>& structures);
