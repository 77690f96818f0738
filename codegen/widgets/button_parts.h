#pragma once

// What the text button and the button share: the weight words, the label
// search, and reading a key chain into a colour text.

#include <string>
#include <vector>

#include "parser/ast.h"

namespace widgets {

// "தடிமனான"/"bold" → "700", "மெலிதான"/"light" → "300", other texts as written.
std::string weightWord(const std::string& text);
// The weight of "style_தடிமன்", else "தடிமன்", else the widget's own text
// style; `weight` keeps its value when none gives one.
void readButtonWeight(const WidgetNode& node, std::string& weight);

// The label a button shows: a text known at compile time, or an expression
// drawn each frame, or neither.
struct ButtonLabel {
    std::string text;
    const Expression* expression = nullptr;
    const WidgetNode* textChild = nullptr;  // the first child text widget, when consulted
};

struct LabelSearch {
    bool skipsPressKey;          // the button also skips its press handler key
    bool childWalksProperties;   // the button walks a text child's keys like its own
};

ButtonLabel findButtonLabel(const WidgetNode& node, const LabelSearch& search);

}  // namespace widgets
