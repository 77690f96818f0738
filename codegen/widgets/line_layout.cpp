/*
 * Reads the spacing, alignment and flex properties of a line of children, turning the forms a
 * value may be written in into plain settings. The answers come from the syntax tree alone, so a
 * layout can choose its route before it emits any code.
 */
#include "codegen/widgets/line_layout.h"

#include "codegen/widgets/property_readers.h"
#include "codegen/widgets/widget_properties.h"

namespace widgets {

LineSettings readLineSettings(const WidgetNode& node, bool isRow) {
    LineSettings settings;
    settings.spacing = numberProperty(node, "இடைவெளி").value_or(0.0f);
    settings.pair = alignmentOffsets(node);
    if (isRow && hasProperty(node, "பகிர்வு")) settings.distribute = true;
    const Expression* value = propertyValue(node, "சீரமைப்பு");
    std::string word;
    if (auto* member = dynamic_cast<const GetExpression*>(value)) word = member->member.value;
    else if (auto* text = dynamic_cast<const StringLiteral*>(value)) word = text->value;
    else if (auto* name = dynamic_cast<const VariableAccess*>(value)) word = name->name;
    // The distributing words count for a row alone; in a column they go to lineAlignmentWord like
    // the rest.
    if (isRow && (word == "பகிர்வு" || word == "இடைவெளி_பகிர்வு"))
        settings.distribute = true;
    else
        lineAlignmentWord(word, settings.pair);
    return settings;
}

bool isDialogType(const std::string& type) { return type == "Dialog" || type == "AlertDialog" || type == "எச்சரிக்கை"; }

bool isFlexChild(const WidgetNode& child) {
    return child.type == "விரிவாக்கம்" || child.type == "வெற்றிடம்" || child.type == "நெகிழ்வு";
}

// A positive flex on a FlexibleNode wins, then the first key present. A missing, non-numeric or
// zero value gives 1, so a flex child never returns the 0 that marks a fixed one.
float flexFactorOf(const WidgetNode& child) {
    if (!isFlexChild(child)) return 0.0f;
    if (auto* flexible = dynamic_cast<const FlexibleNode*>(&child); flexible && flexible->flex > 0)
        return static_cast<float>(flexible->flex);
    float factor = 1.0f;
    for (const char* key : {"flex", "பங்கு"})
        if (hasProperty(child, key)) {
            factor = numberProperty(child, key).value_or(1.0f);
            break;
        }
    return factor > 0 ? factor : 1.0f;
}

// The first key present decides, and later keys are not tried.
std::string childViewName(const WidgetNode& child) {
    for (const char* key : {"காட்சி_பெயர்", "style_காட்சி_பெயர்", "காட்சி"})
        if (hasProperty(child, key)) return stringProperty(child, key);
    return "";
}

}  // namespace widgets
