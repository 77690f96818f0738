// The circle avatar: one round badge of one size, its picture and text
// taken from its properties or from an image child and a text child.

#include "codegen/llvm_generator.h"
#include "codegen/widgets/property_readers.h"
#include "codegen/widgets/widget_properties.h"

namespace {

// The order is the precedence: width before height, and for each the style_ form before the plain
// one.
const char* const SIZE_KEYS[] = {"style_அகலம்", "அகலம்", "style_உயரம்", "உயரம்"};
constexpr float DEFAULT_DIAMETER = 48.0f;

float diameterOf(const WidgetNode& node) {
    // The first key present decides even when it holds no number: the result is then 48, and later
    // keys are not tried.
    for (const char* key : SIZE_KEYS)
        if (widgets::hasProperty(node, key)) return widgets::numberProperty(node, key).value_or(DEFAULT_DIAMETER);
    // Reached only when no size key is present. A radius of 20 gives a diameter of 40.
    if (widgets::hasProperty(node, "ஆரம்")) {
        auto radius = widgets::numberProperty(node, "ஆரம்");
        return radius ? 2 * *radius : DEFAULT_DIAMETER;
    }
    return DEFAULT_DIAMETER;
}

std::string firstColour(const WidgetNode& node, const char* styleKey, const char* key) {
    // Presence of the style key is enough to choose it; if its colour text is empty, the plain key
    // is still not consulted.
    if (widgets::hasProperty(node, styleKey)) return widgets::colourText(widgets::propertyValue(node, styleKey));
    return widgets::colourText(widgets::propertyValue(node, key));
}

bool isPicture(const WidgetNode& node) { return node.type == "படம்" || node.type == "Image"; }

bool isPartOfBadge(const WidgetNode& node) { return isPicture(node) || node.type == "உரை"; }

}  // namespace

void LLVMGenerator::renderAvatarWidget(const WidgetFrame& frame) {
    const WidgetNode& node = frame.node;
    auto constant = [&](float value) { return llvm::ConstantFP::get(builder.getFloatTy(), value); };
    float diameter = diameterOf(node);
    std::string background = firstColour(node, "style_பின்னணி", "பின்னணி");
    std::string border = firstColour(node, "style_கரை_நிறம்", "கரை_நிறம்");
    float borderWidth = widgets::firstPresentNumber(node, {"style_கரை_அளவு", "கரை_அளவு"}, 0.0f);
    std::string text = widgets::stringProperty(node, "உரை");
    std::string picture = widgets::stringProperty(node, widgets::hasProperty(node, "பாதை") ? "பாதை" : "src");
    for (const auto& child : node.children) {
        auto* widget = dynamic_cast<const WidgetNode*>(child.get());
        if (!widget) continue;
        // Only a literal path replaces the picture, so one worked out at run time leaves the
        // earlier value. A later child overrides an earlier one, and both override the avatar's
        // own property. The text below follows the same rule.
        if (isPicture(*widget) && dynamic_cast<const StringLiteral*>(widgets::propertyValue(*widget, "பாதை")))
            picture = widgets::stringProperty(*widget, "பாதை");
        if (widget->type == "உரை" && dynamic_cast<const StringLiteral*>(widgets::propertyValue(*widget, "உரை")))
            text = widgets::stringProperty(*widget, "உரை");
    }
    // The four texts become constants in the module, fixed when the code is generated.
    auto global = [&](const std::string& value, const char* name) {
        return builder.CreateGlobalString(value, name, 0, module.get());
    };
    builder.CreateCall(webRuntime("zelvo_draw_circle_avatar"),
                       {frame.x, frame.y, constant(diameter), global(background, "ca_bg"),
                        global(border, "ca_border"), constant(borderWidth), global(picture, "ca_img"),
                        global(text, "ca_txt")});
    llvm::Value* side = constant(diameter);
    for (const auto& child : node.children) {
        auto* widget = dynamic_cast<const WidgetNode*>(child.get());
        // Picture and text children are not drawn on their own. An entry that is not a widget
        // passes this test and is visited as a statement; other widgets get the badge's square
        // and, being drawn later, lie over it.
        if (widget && isPartOfBadge(*widget)) continue;
        renderChildOrStatement(child.get(), frame.x, frame.y, side, side);
    }
}
