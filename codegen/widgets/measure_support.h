#pragma once

// What the width and height estimates share: the kind table's row shape,
// explicit size keys, and walks over children.

#include <optional>
#include <vector>

#include "codegen/widgets/measurement.h"
#include "codegen/widgets/widget_properties.h"

namespace widgets {

// One row of a kind table: the type texts, the explicit size keys (tried in
// order; `percent` makes a percentage mean "no static size"), then either a
// rule over the node or a constant.
struct SizeKind {
    std::vector<const char*> names;
    KeyChain keys;
    bool percent;
    float fallback;
    float (*rule)(const WidgetNode&) = nullptr;
};

constexpr bool P = true;
constexpr bool NOT_P = false;

// A size decided by the keys: 0 for a percentage (where honoured), the
// number of the first key that holds one; nothing when no key decides.
std::optional<float> explicitSize(const WidgetNode& node, const KeyChain& keys, bool percent);
float measureByTable(const std::vector<SizeKind>& table, const WidgetNode& node);

const WidgetNode* asWidget(const Statement* statement);
const WidgetNode* firstChildWidget(const WidgetNode& node);
float firstChildWidth(const WidgetNode& node);
float firstChildHeight(const WidgetNode& node);
// Greatest size over all child entries, at least 0.
float widestChild(const WidgetNode& node);
float tallestChild(const WidgetNode& node);
// A child that stretches (expanded, flexible, spacer) makes a row or column
// take its parent's size.
bool hasStretchingChild(const WidgetNode& node);
// The font size of a text widget: its style, else its size keys, else 16.
float textFontSize(const WidgetNode& node);

}  // namespace widgets
