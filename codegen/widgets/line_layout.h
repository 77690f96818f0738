#pragma once

// What the column and the row share: spacing, alignment words, which
// children stretch, and which are shown by named state.

#include <string>

#include "codegen/widgets/alignment.h"
#include "parser/ast.h"

namespace widgets {

// The settings of one column or row, read once.
struct LineSettings {
    float spacing = 0.0f;
    AlignmentPair pair{-1, -1};
    bool distribute = false;  // the row spreads its children over its width
};

LineSettings readLineSettings(const WidgetNode& node, bool isRow);
bool isDialogType(const std::string& type);
// Expanded, flexible and spacer children share the space left over.
bool isFlexChild(const WidgetNode& child);
// At least 1 for a flex child; 0 for every other child.
float flexFactorOf(const WidgetNode& child);
// A child's view name when it is written as a string, else "".
std::string childViewName(const WidgetNode& child);

}  // namespace widgets
