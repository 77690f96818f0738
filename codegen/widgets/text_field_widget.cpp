// The text field: a box on the canvas and the browser's own text input
// kept over it, bound to a named text of the runtime. A field without a
// name is keyed by its widget number, the same in every frame.

#include "codegen/llvm_generator.h"
#include "codegen/widgets/property_readers.h"
#include "codegen/widgets/widget_properties.h"

namespace {

// The first key present gives its colour text, even an empty one.
std::string colourOf(const WidgetNode& node, std::initializer_list<const char*> keys, const char* fallback) {
    for (const char* key : keys)
        if (widgets::hasProperty(node, key)) return widgets::colourText(widgets::propertyValue(node, key));
    return fallback;
}

// Only a boolean literal can switch a flag on. A missing key gives a null expression, the cast
// keeps it null, and the flag reads false; so does a variable, since nothing is evaluated here.
bool flagOf(const WidgetNode& node, const char* key) {
    auto* flag = dynamic_cast<const BooleanLiteral*>(widgets::propertyValue(node, key));
    return flag && (flag->value == "மெய்" || flag->value == "true");
}

// The first key is chosen by presence alone: if it exists but holds no string literal, the second
// is not tried and the number decides, as in "text_7" for widget 7. Fields that share a name share
// a key.
std::string stateKeyOf(const WidgetNode& node, int number) {
    const char* key = widgets::hasProperty(node, "பெயர்") ? "பெயர்" : "அடையாளம்";
    if (auto* name = dynamic_cast<const StringLiteral*>(widgets::propertyValue(node, key))) return name->text();
    return "text_" + std::to_string(number);
}

}  // namespace

// Reads every property at compile time, then emits two calls, one for the box and one for the
// browser's input. Only the position and a percentage width are frame values.
void LLVMGenerator::renderTextFieldWidget(const WidgetFrame& frame) {
    const WidgetNode& node = frame.node;
    auto constant = [&](float value) { return llvm::ConstantFP::get(builder.getFloatTy(), value); };
    // Width and height accept a number with a point, so 120.5 is kept. Radius, border width and
    // font size are read by `firstPresentNumber`, where 7.5 would give way to the default.
    float fixedWidth = widgets::firstPresentDecimal(node, {"அகலம்", "style_அகலம்"}, 320.0f);
    float fixedHeight = widgets::firstPresentDecimal(node, {"உயரம்", "style_உயரம்"}, 44.0f);
    float radius = widgets::firstPresentNumber(node, {"வளைவு", "style_வளைவு"}, 8.0f);
    std::string background = colourOf(node, {"பின்னணி", "style_பின்னணி", "களப்பின்னணி"}, "#FFFFFF");
    std::string border = colourOf(node, {"கரை_நிறம்", "style_கரை_நிறம்"}, "#E5E7EB");
    float borderWidth = widgets::firstPresentNumber(node, {"கரை_அளவு", "style_கரை_அளவு"}, 1.0f);
    std::string hint = widgets::stringProperty(node, "குறிப்பு");
    std::string textColour = colourOf(node, {"எழுத்து_நிறம்", "style_எழுத்து_நிறம்"}, "#0F172A");
    float fontSize = widgets::firstPresentNumber(node, {"அளவு", "style_அளவு"}, 14.0f);
    bool password = flagOf(node, "கடவுச்சொல்");
    bool multiLine = flagOf(node, "பலவரி");
    std::string key = stateKeyOf(node, frame.number);

    // A percentage wins, then the rule's fixed width, then the width read above with its default
    // of 320. The percentage is worked out by emitted code because it depends on the frame.
    widgets::WidthRule rule = widgets::readWidthRule(node);
    llvm::Value* width;
    if (rule.isPercent)
        width = frame.percentWidth(builder, rule.percent);
    else
        width = constant(rule.hasFixed ? rule.fixed : fixedWidth);
    llvm::Value* height = constant(fixedHeight);

    // The box and the input below take the same x, y, width, height and radius. A change to one
    // call's geometry must be made in the other too, or the input no longer covers its box.
    emitDrawBox(frame.x, frame.y, width, height, radius, background, border, borderWidth);
    auto global = [&](const std::string& value, const char* name) {
        return builder.CreateGlobalString(value, name, 0, module.get());
    };
    // The two flags travel as 0 or 1 integers, many-line before password. Both have the same type,
    // so swapping them would still compile.
    builder.CreateCall(webRuntime("zelvo_ui_input_overlay_named"),
                       {global(key, "inp_key"), frame.x, frame.y, width, height, global(hint, "inp_hint"),
                        global("", "inp_init"), global(textColour, "inp_col"), constant(radius), constant(fontSize),
                        builder.getInt32(multiLine ? 1 : 0), builder.getInt32(password ? 1 : 0)});
}
