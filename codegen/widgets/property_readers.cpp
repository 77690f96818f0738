/*
 * Turns property expressions into plain texts, flags and width rules while code is being
 * generated; no IR is emitted here. The text readers test the expression's dynamic type and give
 * "" for kinds they don't handle. The link readers share one key list, and the width readers fill
 * a WidthRule that the layout code consults.
 */
#include "codegen/widgets/property_readers.h"

#include <stdexcept>

#include "codegen/widgets/widget_properties.h"

namespace widgets {

std::string expressionText(const Expression* expression) {
    if (auto* text = dynamic_cast<const StringLiteral*>(expression)) return text->text();
    if (auto* name = dynamic_cast<const VariableAccess*>(expression)) return name->name;
    if (auto* member = dynamic_cast<const GetExpression*>(expression)) return member->member.value;
    return "";
}

std::string colourText(const Expression* expression) {
    if (auto* text = dynamic_cast<const StringLiteral*>(expression)) return text->text();
    if (auto* colour = dynamic_cast<const ColorExpression*>(expression))
        return colour->isHex ? colour->hexValue : colour->colourName;
    return "";
}

// A call is settled here: with no argument, several arguments or a non-string one the result is
// "", and colourText is not tried.
std::string colourOrCallText(const Expression* expression) {
    if (auto* call = dynamic_cast<const CallExpression*>(expression)) {
        if (call->arguments.size() != 1) return "";
        auto* text = dynamic_cast<const StringLiteral*>(call->arguments[0].get());
        return text ? text->text() : "";
    }
    return colourText(expression);
}

// The order is the precedence when a widget has several of these keys.
const char* const LINK_KEYS[] = {"இணைப்பு", "வலைப்பக்கம்", "இணைய_முகவரி", "url", "link"};

// The first key present decides, even if a later one holds a better value.
const Expression* findLinkExpression(const WidgetNode& node) {
    for (const char* key : LINK_KEYS)
        if (hasProperty(node, key)) return propertyValue(node, key);
    return nullptr;
}

bool hasLinkKey(const WidgetNode& node) {
    for (const char* key : LINK_KEYS)
        if (hasProperty(node, key)) return true;
    return false;
}

// A new tab is the default: it is used when the key is absent and when its value is neither a
// boolean nor a number literal. The number 0 turns it off.
bool opensInNewTab(const WidgetNode& node) {
    const char* key = hasProperty(node, "புதிய_தத்தல்") ? "புதிய_தத்தல்" : "new_tab";
    if (!hasProperty(node, key)) return true;
    const Expression* value = propertyValue(node, key);
    if (auto* flag = dynamic_cast<const BooleanLiteral*>(value)) return flag->value == "true" || flag->value == "மெய்";
    if (auto* number = dynamic_cast<const NumberLiteral*>(value)) return literalInt(number->value) != 0;
    return true;
}

// "50%" is stored as 50, not 0.5; users of the rule divide by 100. Other kinds of expression leave
// the rule as it was.
void parseWidthValue(WidthRule& rule, const Expression* expression) {
    try {
        if (auto* percent = dynamic_cast<const PercentageLiteral*>(expression)) {
            std::string text = percent->value;
            if (!text.empty() && text.back() == '%') text.pop_back();
            // Converted before the flag is set, so a failed conversion leaves no half-filled rule.
            rule.percent = literalFloat(text);
            rule.isPercent = true;
        } else if (auto* number = dynamic_cast<const NumberLiteral*>(expression)) {
            rule.fixed = literalFloat(number->value);
            rule.hasFixed = true;
        }
    } catch (const std::logic_error&) {
        // A width that does not convert is no width.
    }
}

// Each source overwrites earlier values of the same kind. The percentage and the fixed width are
// kept apart, so both can be set at the end.
WidthRule readWidthRule(const WidgetNode& node) {
    WidthRule rule;
    for (const auto& child : node.children) {
        auto* style = dynamic_cast<const WidgetNode*>(child.get());
        if (style && (style->type == "பொ_பாணி" || style->type == "பெட்டி_பாணி") && hasProperty(*style, "அகலம்"))
            parseWidthValue(rule, propertyValue(*style, "அகலம்"));
    }
    for (const char* key : {"style_அகலம்", "அகலம்"})
        if (hasProperty(node, key)) parseWidthValue(rule, propertyValue(node, key));
    return rule;
}

}  // namespace widgets
