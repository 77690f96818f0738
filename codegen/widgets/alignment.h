#pragma once

// Where content sits inside a widget: per axis -1 the start edge, 0 the
// centre, 1 the end edge. A child is moved by its free space times
// (a + 1) * 0.5.

#include <string>

#include "parser/ast.h"

namespace widgets {

struct AlignmentPair {
    float ax;
    float ay;
    float kx() const { return (ax + 1.0f) * 0.5f; }
    float ky() const { return (ay + 1.0f) * 0.5f; }
};

// The widget's nine-position alignment; top-left and anything outside the
// enumeration give (-1, -1).
AlignmentPair alignmentOffsets(const WidgetNode& node);
// The box's alignment words (the nine positions); false for other words.
bool boxAlignmentWord(const std::string& word, AlignmentPair& pair);
// The column's and row's words: the nine positions and the four edges.
bool lineAlignmentWord(const std::string& word, AlignmentPair& pair);
// The height by which a child is aligned vertically: a one-line text counts
// 1.4 times its font size, whatever its estimate.
float textHeightOf(const WidgetNode& child, float measured);

}  // namespace widgets
