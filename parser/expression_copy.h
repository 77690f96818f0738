#pragma once

// A deep copy of an expression subtree, lines included. Only the parser
// uses it: a compound assignment to a member or an element reads the target
// as well as storing to it, and each use needs a subtree of its own.

#include "parser/ast_expressions.h"

#include <cstdint>

// How many nodes copies may still create. Copies of targets that hold
// copies grow with every level, so the total is bounded.
struct CopyAllowance {
    int64_t nodes;
    bool exhausted = false;
};

// Null when the subtree holds a node that cannot be copied (a widget
// standing in an expression slot) or when the allowance runs out.
ExpressionPtr copyExpression(const Expression& expression, CopyAllowance& allowance);
