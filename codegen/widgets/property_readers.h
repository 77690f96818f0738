#pragma once

// The readers that turn a widget's properties into texts and settings at
// compile time, shared by every widget kind.

#include <string>

#include "parser/ast.h"

namespace widgets {

// A string's text, a variable's name or a member's name; "" otherwise.
std::string expressionText(const Expression* expression);
// A string's text or a colour literal's text; "" otherwise.
std::string colourText(const Expression* expression);
// As colourText, and a call with one string argument gives that string.
std::string colourOrCallText(const Expression* expression);
// The link target of a pressable widget, or null.
const Expression* findLinkExpression(const WidgetNode& node);
// Whether any link key is present (its value may still be empty).
bool hasLinkKey(const WidgetNode& node);
bool opensInNewTab(const WidgetNode& node);

struct WidthRule {
    bool isPercent = false;
    float percent = 0.0f;
    bool hasFixed = false;
    float fixed = 0.0f;
};

void parseWidthValue(WidthRule& rule, const Expression* expression);
// Style-block children first, then the widget's style key, then its own key.
WidthRule readWidthRule(const WidgetNode& node);

}  // namespace widgets
