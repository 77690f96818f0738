#pragma once

// Test-only: the syntax tree as one line of nested lists, so that a test
// states the whole expected tree as text.

#include <string>

#include "parser/ast.h"

std::string dump(const Expression* expression);
std::string dump(const Statement* statement);
std::string dump(const Program& program);
