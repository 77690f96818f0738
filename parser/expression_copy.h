#pragma once

// A deep copy of an expression subtree, lines included. Only the parser
// uses it: a compound assignment to a member or an element reads the target
// as well as storing to it, and each use needs a subtree of its own. Parts of
// the target that do work (a call, an element) are not copied: the reread
// names them by the hidden names below, which the generator binds to the
// values the store has already worked out, so each runs once.

#include "parser/ast_expressions.h"

#include <cstdint>

// How many nodes copies may still create. Copies of targets that hold
// copies grow with every level, so the total is bounded.
struct CopyAllowance {
    int64_t nodes;
    bool exhausted = false;
};

// Names no program can write (they begin with a space).
inline constexpr const char* kTargetObjectName = " இலக்கு_பொருள்";
inline constexpr const char* kTargetKeyName = " இலக்கு_சாவி";

// A name or a literal: read twice, it gives the same value and does nothing.
bool isRereadable(const Expression& expression);

// Null when the subtree holds a node that cannot be copied (a widget
// standing in an expression slot) or when the allowance runs out.
ExpressionPtr copyExpression(const Expression& expression, CopyAllowance& allowance);
