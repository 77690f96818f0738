#pragma once

// Compile-time size estimates of widget subtrees, from the tree alone. 0
// means "no static size": the caller falls back to its own default or to
// the space it was given. Nothing is cached; every call walks the subtree.

#include "parser/ast.h"

namespace widgets {

float measureWidth(const Statement* statement);
float measureHeight(const Statement* statement);

// A text widget whose text is worked out in the frame (a choice, a call, a
// member): it has no static width, and the column, the row and the box
// measure it from its value where they lay it out.
bool hasLiveText(const WidgetNode& node);

// The four inner margins of a padding widget: the parser's amount, then the
// all-sides, horizontal, vertical and single-side keys, each finer source
// overriding; 16 on every side when all come out 0.
void extractPaddingValuesHelper(const WidgetNode* node, float& left, float& top, float& right, float& bottom);

}  // namespace widgets
