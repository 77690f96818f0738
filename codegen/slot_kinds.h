#pragma once

// Which variables of one body are given values of more than one kind, or of
// a kind the tree does not tell: their slots hold values that carry their
// kind (value_model.h). Every other variable keeps the machine type of its
// one kind, so arithmetic on it needs no run-time test.

#include <map>
#include <set>
#include <string>

#include "parser/ast.h"

std::set<std::string> namesNeedingValueSlots(const StatementList& body,
                                             const std::map<std::string, StructDefinitionStatement*>& structures);
