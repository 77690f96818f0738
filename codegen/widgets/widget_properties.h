#pragma once

// Compile-time reads of a widget's properties, shared by measurement and
// drawing. A property "is a number" only when it holds a literal whole
// number (a number written with a point is a different literal); its digits
// may be Tamil ones.

#include <optional>
#include <string>

#include "codegen/widgets/layout_defaults.h"
#include "parser/ast.h"

namespace widgets {

bool hasProperty(const WidgetNode& node, const std::string& key);
// The expression under `key`, or null when absent or empty.
const Expression* propertyValue(const WidgetNode& node, const std::string& key);
std::optional<float> numberProperty(const WidgetNode& node, const std::string& key);
// As numberProperty, and a number written with a point counts too.
std::optional<float> decimalProperty(const WidgetNode& node, const std::string& key);
// The first key of `keys` present decides, read by decimalProperty.
float firstPresentDecimal(const WidgetNode& node, const KeyChain& keys, float fallback);
bool isPercentProperty(const WidgetNode& node, const std::string& key);
// The first key of `keys` present decides: its number, or `fallback` when
// it holds anything else; `fallback` also when none is present.
float firstPresentNumber(const WidgetNode& node, const KeyChain& keys, float fallback);
// A number literal's text as a float; Tamil digits read as digits.
float literalFloat(const std::string& text);
int literalInt(const std::string& text);
// The text of a string literal under `key`, or "" when it holds none.
std::string stringProperty(const WidgetNode& node, const std::string& key);
// UTF-8 code points.
int characterCount(const std::string& text);
// The first string literal among the properties, in key order.
const StringLiteral* firstStringProperty(const WidgetNode& node);

}  // namespace widgets
