/*
 * Looks up a widget's type in a kind table and turns the matching row into a size, for width and
 * height alike. An explicit size key is tried first, then the row's rule, then its constant. Rules
 * use the child helpers here, which call back into measureWidth or measureHeight and so walk the
 * tree. Throughout, 0 stands for "no static size".
 */
#include "codegen/widgets/measure_support.h"

#include <algorithm>

namespace widgets {

std::optional<float> explicitSize(const WidgetNode& node, const KeyChain& keys, bool percent) {
    for (const char* key : keys) {
        if (!hasProperty(node, key)) continue;
        // A percentage is a decision, so later keys are not tried.
        if (percent && isPercentProperty(node, key)) return 0.0f;
        if (auto number = numberProperty(node, key)) return number;
    }
    return std::nullopt;
}

float measureByTable(const std::vector<SizeKind>& table, const WidgetNode& node) {
    for (const SizeKind& kind : table) {
        // The first row naming the type wins; later rows with the same name are never reached.
        if (std::none_of(kind.names.begin(), kind.names.end(), [&](const char* name) { return node.type == name; }))
            continue;
        // An explicit 0 also ends the search, so the rule does not run.
        if (auto size = explicitSize(node, kind.keys, kind.percent)) return *size;
        return kind.rule ? kind.rule(node) : kind.fallback;
    }
    return 0.0f;
}

const WidgetNode* asWidget(const Statement* statement) { return dynamic_cast<const WidgetNode*>(statement); }

const WidgetNode* firstChildWidget(const WidgetNode& node) {
    return node.children.empty() ? nullptr : asWidget(node.children.front().get());
}

float firstChildWidth(const WidgetNode& node) {
    return node.children.empty() ? 0.0f : measureWidth(node.children.front().get());
}

float firstChildHeight(const WidgetNode& node) {
    return node.children.empty() ? 0.0f : measureHeight(node.children.front().get());
}

float widestChild(const WidgetNode& node) {
    float widest = 0.0f;
    for (const auto& child : node.children) widest = std::max(widest, measureWidth(child.get()));
    return widest;
}

float tallestChild(const WidgetNode& node) {
    float tallest = 0.0f;
    for (const auto& child : node.children) tallest = std::max(tallest, measureHeight(child.get()));
    return tallest;
}

bool hasStretchingChild(const WidgetNode& node) {
    for (const auto& child : node.children)
        if (const WidgetNode* widget = asWidget(child.get()))
            if (widget->type == "விரிவாக்கம்" || widget->type == "நெகிழ்வு" || widget->type == "வெற்றிடம்")
                return true;
    return false;
}

float textFontSize(const WidgetNode& node) {
    if (node.textStyle.size > 0) return node.textStyle.size;
    // A style key without a number gives 16 and does not fall through to the plain key.
    if (hasProperty(node, "style_அளவு")) return numberProperty(node, "style_அளவு").value_or(16.0f);
    return numberProperty(node, "அளவு").value_or(16.0f);
}

}  // namespace widgets
