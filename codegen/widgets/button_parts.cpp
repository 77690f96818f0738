/*
 * Works out a button's label and font weight from its properties and children while code is
 * generated. The label is sought in three places in turn: the text key, the first property that is
 * not ruled out as a label, and the first text child. The result keeps the expression and, where
 * one is known, a text beside it, so the caller can draw either. Flags from the caller adjust
 * which keys are skipped and how a text child is read.
 */
#include "codegen/widgets/button_parts.h"

#include "codegen/widgets/widget_properties.h"

namespace widgets {

namespace {

// The walk finds an unnamed label by elimination, so a key that is neither listed here nor
// prefixed with style_ can have its value shown as the label.
const char* const NOT_LABEL_KEYS[] = {"பின்னணி", "பொபின்னணி", "உரை_நிறம்", "நிறம்", "கரை_நிறம்", "சின்னம்", "பாதை"};

bool skippedByLabelWalk(const std::string& key, bool skipsPressKey) {
    if (key.rfind("style_", 0) == 0) return true;
    if (skipsPressKey && key == "அழுத்தினால்") return true;
    for (const char* word : NOT_LABEL_KEYS)
        if (key == word) return true;
    return false;
}

// Takes `value` as the label: its expression, and its text when a literal.
void takeLabel(ButtonLabel& label, const Expression* value) {
    label.expression = value;
    if (auto* text = dynamic_cast<const StringLiteral*>(value)) label.text = text->text();
}

// The first key the walk does not skip ends it, whatever it holds.
void walkForLabel(const WidgetNode& node, ButtonLabel& label, bool skipsPressKey) {
    for (const auto& [key, value] : node.properties) {
        if (skippedByLabelWalk(key, skipsPressKey)) continue;
        takeLabel(label, value.get());
        return;
    }
}

}  // namespace

std::string weightWord(const std::string& text) {
    if (text == "தடிமனான" || text == "bold") return "700";
    if (text == "மெலிதான" || text == "light") return "300";
    return text;
}

void readButtonWeight(const WidgetNode& node, std::string& weight) {
    // The style_ key wins by being present. If the chosen key holds neither a number nor a string
    // literal, `weight` stays unchanged and the widget's text style is not consulted.
    const char* key = hasProperty(node, "style_தடிமன்") ? "style_தடிமன்" : "தடிமன்";
    if (!hasProperty(node, key)) {
        if (!node.textStyle.weight.empty()) weight = node.textStyle.weight;
        return;
    }
    const Expression* value = propertyValue(node, key);
    if (auto* number = dynamic_cast<const NumberLiteral*>(value)) weight = number->value;
    else if (auto* text = dynamic_cast<const StringLiteral*>(value)) weight = weightWord(text->text());
}

ButtonLabel findButtonLabel(const WidgetNode& node, const LabelSearch& search) {
    ButtonLabel label;
    if (const Expression* value = propertyValue(node, "உரை")) {
        label.expression = value;
        if (auto* text = dynamic_cast<const StringLiteral*>(value)) label.text = text->text();
        else if (auto* name = dynamic_cast<const VariableAccess*>(value)) label.text = name->name;
        return label;
    }
    walkForLabel(node, label, search.skipsPressKey);
    // Anything taken from the button's own properties ends the search, and `textChild` then stays
    // null.
    if (!label.text.empty() || label.expression) return label;
    for (const auto& child : node.children) {
        auto* text = dynamic_cast<const WidgetNode*>(child.get());
        if (!text || text->type != "உரை") continue;
        // Set even if the child turns out to hold no label, so the caller can still use its text
        // style.
        label.textChild = text;
        if (const Expression* value = propertyValue(*text, "உரை"))
            takeLabel(label, value);
        else if (search.childWalksProperties)
            walkForLabel(*text, label, false);
        else if (!text->properties.empty())
            takeLabel(label, text->properties.begin()->second.get());
        break;
    }
    return label;
}

}  // namespace widgets
