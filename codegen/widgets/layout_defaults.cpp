// The decisions that measurement and drawing share besides the numbers.

#include "codegen/widgets/layout_defaults.h"

#include "codegen/widgets/widget_properties.h"

namespace widgets {

// Turns a node's properties into the column count, direction and dots that lay out grids and
// lists. The first column key present settles the count: anything but a number literal gives the
// default of 2, without trying later keys, and a literal of 0 gives 1, so callers can divide by
// the result. For lists, the type name is the fallback when the property doesn't settle the
// matter.
int gridColumns(const WidgetNode& node) {
    for (const char* key : GRID_COLUMN_KEYS) {
        if (!hasProperty(node, key)) continue;
        auto* number = dynamic_cast<const NumberLiteral*>(propertyValue(node, key));
        if (!number) return LAYOUT.gridColumns;
        int columns = literalInt(number->value);
        return columns < 2 ? 1 : columns;
    }
    return LAYOUT.gridColumns;
}

bool isCarouselType(const std::string& type) {
    return type == "சுழலி" || type == "சுழல்_காட்சி" || type == "கேரோசல்" || type == "Carousel";
}

// Just a string literal with a known word overrides the type; a variable or another word falls
// through to it.
bool listIsHorizontal(const WidgetNode& node) {
    auto* direction = dynamic_cast<const StringLiteral*>(propertyValue(node, "திசை"));
    if (direction) {
        if (direction->value == "கிடைமட்டம்" || direction->value == "horizontal") return true;
        if (direction->value == "செங்குத்து" || direction->value == "vertical") return false;
    }
    return isCarouselType(node.type);
}

// The switch may be written as a boolean literal or as a bare word that parses as a variable name,
// so both forms are compared by their text.
bool listShowsDots(const WidgetNode& node) {
    bool fallback = isCarouselType(node.type);
    const Expression* value = propertyValue(node, "புள்ளிகள்");
    auto isOn = [](const std::string& word) { return word == "உண்மை" || word == "மெய்" || word == "true"; };
    if (auto* flag = dynamic_cast<const BooleanLiteral*>(value)) return isOn(flag->value);
    if (auto* name = dynamic_cast<const VariableAccess*>(value)) {
        if (isOn(name->name)) return true;
        if (name->name == "பொய்" || name->name == "false") return false;
    }
    return fallback;
}

}  // namespace widgets
