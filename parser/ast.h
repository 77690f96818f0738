#pragma once

// The syntax tree: what one parse hands to every later stage.

#include "parser/ast_expressions.h"
#include "parser/ast_root.h"
#include "parser/ast_statements.h"
#include "parser/ast_widgets.h"

// Not a node: the top-level statements of one compilation, imported files'
// statements first.
struct Program {
    StatementList statements;
};
