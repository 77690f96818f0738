// The button: a filled blue face with white, semi-bold text by default, an
// optional icon, a label whose alignment can be chosen, styling from its
// button-style children and its first text child, and its press.

#include "codegen/llvm_generator.h"
#include "codegen/widgets/button_parts.h"
#include "codegen/widgets/measurement.h"
#include "codegen/widgets/property_readers.h"
#include "codegen/widgets/widget_properties.h"

namespace {

// The settings known while generating, starting from the defaults that hold when no property says
// otherwise. Colour expressions for each frame are kept apart, in buttonColourExpressions.
struct ButtonLook {
    std::string background = "#3B82F6";
    std::string border;
    std::string textColour = "#ffffff";
    std::string weight = "600";
    float radius = 10.0f;
    float borderWidth = 0.0f;
};

// Each present key whose colour is not empty replaces `text`; the last wins.
void overridingColour(const WidgetNode& node, std::initializer_list<const char*> keys, std::string& text) {
    for (const char* key : keys)
        if (widgets::hasProperty(node, key)) {
            std::string colour = widgets::colourOrCallText(widgets::propertyValue(node, key));
            if (!colour.empty()) text = colour;
        }
}

// The first present key decides.
const char* firstPresent(const WidgetNode& node, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (widgets::hasProperty(node, key)) return key;
    return nullptr;
}

void firstPresentColour(const WidgetNode& node, std::initializer_list<const char*> keys, std::string& text) {
    // Only the first key present is passed on, so a later key is not tried when this one gives no
    // colour; `text` then keeps its value.
    if (const char* key = firstPresent(node, keys)) overridingColour(node, {key}, text);
}

float firstPresentNumberOr(const WidgetNode& node, std::initializer_list<const char*> keys, float fallback) {
    const char* key = firstPresent(node, keys);
    // A present key without a number gives the fallback rather than passing the choice to the next
    // key.
    return key ? widgets::numberProperty(node, key).value_or(fallback) : fallback;
}

ButtonLook readButtonLook(const WidgetNode& node) {
    ButtonLook look;
    look.radius = firstPresentNumberOr(node, {"வளைவு", "style_வளைவு"}, 10.0f);
    overridingColour(node, {"style_பின்னணி", "பொபின்னணி", "பின்னணி"}, look.background);
    // The order matters: the plain text colour keys are read after the style_ key and so override
    // it.
    overridingColour(node, {"style_எழுத்து_நிறம்"}, look.textColour);
    firstPresentColour(node, {"நிறம்", "உரை_நிறம்"}, look.textColour);
    firstPresentColour(node, {"style_கரை_நிறம்", "கரை_நிறம்"}, look.border);
    look.borderWidth = firstPresentNumberOr(node, {"style_கரை_அளவு", "கரை_அளவு"}, 0.0f);
    // Read after the button's own properties, so style children override them, and a later style
    // child overrides an earlier one.
    for (const auto& entry : node.children) {
        auto* style = dynamic_cast<const WidgetNode*>(entry.get());
        if (!style || style->type != "பொ_பாணி") continue;
        if (auto radius = widgets::numberProperty(*style, "வளைவு")) look.radius = *radius;
        overridingColour(*style, {"பின்னணி", "பொபின்னணி"}, look.background);
        overridingColour(*style, {"எழுத்து_நிறம்", "நிறம்"}, look.textColour);
        overridingColour(*style, {"கரை_நிறம்"}, look.border);
        if (auto width = widgets::numberProperty(*style, "கரை_அளவு")) look.borderWidth = *width;
    }
    return look;
}

const Expression* firstPresentExpression(const WidgetNode& node, std::initializer_list<const char*> keys) {
    const char* key = firstPresent(node, keys);
    return key ? widgets::propertyValue(node, key) : nullptr;
}

// The expressions drawn each frame: the node's, then its children's in order.
void buttonColourExpressions(const WidgetNode& node, const Expression*& background, const Expression*& text) {
    // The first key present decides, with the style_ form ahead. This differs from the background
    // text in readButtonLook, where the last non-empty colour wins, so the two can come from
    // different keys.
    background = firstPresentExpression(node, {"style_பின்னணி", "பொபின்னணி", "பின்னணி"});
    text = firstPresentExpression(node, {"style_எழுத்து_நிறம்", "நிறம்", "உரை_நிறம்"});
    for (const auto& entry : node.children) {
        auto* child = dynamic_cast<const WidgetNode*>(entry.get());
        if (!child) continue;
        if (child->type == "உரை") {
            // Text and style children share one pass, so whichever comes later in the source sets
            // the text colour.
            if (const char* key = firstPresent(*child, {"style_நிறம்", "நிறம்"})) text = widgets::propertyValue(*child, key);
        } else if (child->type == "பொ_பாணி") {
            if (const char* key = firstPresent(*child, {"பின்னணி", "பொபின்னணி"}))
                background = widgets::propertyValue(*child, key);
            if (const char* key = firstPresent(*child, {"எழுத்து_நிறம்", "நிறம்"})) text = widgets::propertyValue(*child, key);
        }
    }
}

// An unknown word leaves `align` alone, which lets calls be chained from the weakest source to the
// strongest.
void mapAlignment(const std::string& text, std::string& align) {
    if (text == "center" || text == "மையம்") align = "center";
    else if (text == "left" || text == "இடது") align = "left";
    else if (text == "right" || text == "வலது") align = "right";
}

}  // namespace

void LLVMGenerator::renderButtonWidget(const WidgetFrame& frame) {
    const WidgetNode& node = frame.node;
    auto constant = [&](float value) { return llvm::ConstantFP::get(builder.getFloatTy(), value); };
    // The size is the button's own estimate, not the frame's width and height. Being plain
    // numbers, W and H let the offsets below be computed while generating; only the position is a
    // run-time value.
    const float W = widgets::measureWidth(&node);
    const float H = widgets::measureHeight(&node);
    ButtonLook look = readButtonLook(node);

    widgets::ButtonLabel label = widgets::findButtonLabel(node, {true, true});
    float baseSize = 15.0f;
    // Set only when the button's own properties gave no label, so this child's style counts as the
    // label's style. A colour of #000000 is treated as not set, otherwise it would replace the
    // default white text.
    if (const WidgetNode* child = label.textChild) {
        if (!child->textStyle.colour.empty() && child->textStyle.colour != "#000000") look.textColour = child->textStyle.colour;
        if (child->textStyle.size > 0) baseSize = child->textStyle.size;
        if (!child->textStyle.weight.empty()) look.weight = child->textStyle.weight;
    }
    widgets::readButtonWeight(node, look.weight);
    // The button's own text style comes after the child's and so wins for colour and size. The
    // size falls back from the button to the child to 15, and a size key, if present and numeric,
    // overrides them all.
    if (!node.textStyle.colour.empty() && node.textStyle.colour != "#000000") look.textColour = node.textStyle.colour;
    float fontSize = node.textStyle.size > 0 ? node.textStyle.size : baseSize;
    if (const char* key = firstPresent(node, {"அளவு", "style_அளவு"}))
        fontSize = widgets::numberProperty(node, key).value_or(fontSize);

    // The press area is registered at the frame's y, while the face and all that is drawn on it
    // use `faceY`. The area therefore stays still when the face shifts. The call has to come first
    // because the shift is computed from its state.
    llvm::Value* state = builder.CreateCall(webRuntime("zelvo_ui_button"), {frame.x, frame.y, constant(W), constant(H)});
    llvm::Value* faceY =
        builder.CreateFAdd(frame.y, builder.CreateCall(webRuntime("zelvo_get_button_offset_y"), {state}));
    const Expression* backgroundExpression = nullptr;
    const Expression* colourExpression = nullptr;
    buttonColourExpressions(node, backgroundExpression, colourExpression);
    llvm::Value* backgroundValue = backgroundExpression
                                       ? emitStringValue(backgroundExpression, look.background)
                                       : builder.CreateGlobalString(look.background, "btn_bg", 0, module.get());
    llvm::Value* borderValue = builder.CreateGlobalString(look.border, "btn_border", 0, module.get());
    builder.CreateCall(webRuntime("zelvo_draw_button"),
                       {frame.x, faceY, constant(W), constant(H), constant(look.radius), backgroundValue, borderValue,
                        constant(look.borderWidth), state});

    std::string icon;
    // Only a literal path gives an icon. The first of the two keys present decides, so a path
    // worked out at run time means no icon even if the second key holds a literal.
    if (auto* path = dynamic_cast<const StringLiteral*>(firstPresentExpression(node, {"பாதை", "சின்னம்"})))
        icon = path->value;
    if (!icon.empty()) {
        // A height of 40 gives an icon of 24 with 8 above and below. At a height of 16 or less the
        // subtraction leaves nothing, so 20 is used instead.
        float side = H - 16.0f > 0 ? H - 16.0f : 20.0f;
        builder.CreateCall(webRuntime("zelvo_draw_image"),
                           {builder.CreateFAdd(frame.x, constant(14.0f)),
                            builder.CreateFAdd(faceY, constant((H - side) * 0.5f)), constant(side), constant(side),
                            constant(side * 0.5f), builder.CreateGlobalString(icon, "btn_icon", 0, module.get())});
    }

    // An icon moves the default from centre to left so that the label begins beside it. The style
    // property may change this, and the first text child has the last word.
    std::string align = icon.empty() ? "center" : "left";
    if (widgets::hasProperty(node, "style_உரைசீரமைப்பு"))
        mapAlignment(widgets::expressionText(widgets::propertyValue(node, "style_உரைசீரமைப்பு")), align);
    for (const auto& entry : node.children)
        if (auto* text = dynamic_cast<const WidgetNode*>(entry.get()); text && text->type == "உரை") {
            if (!text->textStyle.align.empty()) mapAlignment(text->textStyle.align, align);
            // This runs after readButtonWeight, so the weight of the first text child wins over
            // the button's own. It applies even when the label came from the button's properties.
            if (!text->textStyle.weight.empty()) look.weight = text->textStyle.weight;
            break;
        }

    if (!label.text.empty() || label.expression) {
        // For W 120 the text is anchored at 106 for right, 60 for centre and 14 for left without
        // an icon. Left with an icon gives H + 6: for H 40 that is 46, the icon's inset of 14 plus
        // its side of 24 plus a gap of 8.
        float offset = align == "right" ? W - 14.0f : align == "center" ? W * 0.5f : icon.empty() ? 14.0f : H + 6.0f;
        llvm::Value* textX = builder.CreateFAdd(frame.x, constant(offset));
        // Centres one line of 1.4 font sizes: at size 15 the line is 21 high, so in a button of 40
        // it starts 9.5 below the top of the face.
        llvm::Value* textY = builder.CreateFAdd(faceY, constant((H - 1.4f * fontSize) * 0.5f));
        llvm::Value* text = label.expression ? emitStringValue(label.expression, label.text)
                                             : builder.CreateGlobalString(label.text, "btn_txt", 0, module.get());
        llvm::Value* colour = colourExpression
                                  ? emitStringValue(colourExpression, look.textColour)
                                  : builder.CreateGlobalString(look.textColour, "btn_col", 0, module.get());
        // The width passed on is W less 16, or all of W when it is 20 or less, where the
        // subtraction would leave almost nothing.
        emitDrawText(textX, textY, text, colour, fontSize, align, look.weight, constant(W > 20 ? W - 16.0f : W));
    }
    // The remaining widgets get the whole face and its shifted y, so they move with it. Text and
    // style children have served their purpose above, and entries that are not widgets are passed
    // over.
    for (const auto& entry : node.children) {
        auto* child = dynamic_cast<const WidgetNode*>(entry.get());
        if (!child || child->type == "உரை" || child->type == "பொ_பாணி") continue;
        renderWidgetNode(child, frame.x, faceY, constant(W), constant(H));
    }
    // Uses the unshifted rectangle and the state obtained at registration, so handling and press
    // area agree.
    emitPressHandling(node, frame.x, frame.y, constant(W), constant(H), "btn", false, state);
}
