#pragma once

#include "parser/ast.h"

// The statement's own line, or when it has none the first line found among
// its condition, target or body; 0 when nothing inside has one either.
int reportLineOf(const Statement* statement);
