// The text button: a flat, link-like face (transparent unless given a
// background), a blue label, an optional icon at its left end, and its press.

#include "codegen/llvm_generator.h"
#include "codegen/widgets/button_parts.h"
#include "codegen/widgets/measurement.h"
#include "codegen/widgets/property_readers.h"
#include "codegen/widgets/widget_properties.h"

namespace {

// The first key present decides; a colour that comes out empty keeps `text`.
void firstColour(const WidgetNode& node, std::initializer_list<const char*> keys, std::string& text) {
    // The loop stops at the first key that exists, so the order of the list is the order of
    // precedence. A node with none of the keys leaves the default that the caller put in `text`.
    for (const char* key : keys)
        if (widgets::hasProperty(node, key)) {
            std::string colour = widgets::colourText(widgets::propertyValue(node, key));
            if (!colour.empty()) text = colour;
            return;
        }
}

// Presence ends the search, whatever the key holds. A radius written 7.5 is not a whole-number
// literal, so the fallback 8 is used and a later key is not tried.
float firstNumber(const WidgetNode& node, std::initializer_list<const char*> keys, float fallback) {
    for (const char* key : keys)
        if (widgets::hasProperty(node, key)) return widgets::numberProperty(node, key).value_or(fallback);
    return fallback;
}

// The pointer stays owned by the node's property map. Null means that no key exists, or that the
// first one present holds no expression.
const Expression* firstExpression(const WidgetNode& node, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (widgets::hasProperty(node, key)) return widgets::propertyValue(node, key);
    return nullptr;
}

}  // namespace

// Settles the look at compile time, then emits the frame's calls in order: button state, face,
// icon, label, other children, press handling. Sizes come from measurement as plain floats, so
// offsets inside the button fold to constants and only the position is a frame value.
void LLVMGenerator::renderTextButton(const WidgetFrame& frame) {
    const WidgetNode& node = frame.node;
    auto constant = [&](float value) { return llvm::ConstantFP::get(builder.getFloatTy(), value); };
    const float W = widgets::measureWidth(&node);
    const float H = widgets::measureHeight(&node);

    // These defaults go in first because each later step overwrites them only when it finds
    // something: the button's own properties, then the text child's style, then the button's
    // weight.
    std::string background = "transparent", border, textColour = "#1E88E5", weight = "400";
    float radius = firstNumber(node, {"வளைவு", "style_வளைவு"}, 8.0f);
    firstColour(node, {"பின்னணி", "பொபின்னணி", "style_பின்னணி"}, background);
    firstColour(node, {"உரை_நிறம்", "நிறம்", "style_நிறம்"}, textColour);
    float fontSize = firstNumber(node, {"எழுத்து_அளவு", "அளவு", "style_அளவு"}, 16.0f);
    firstColour(node, {"கரை_நிறம்", "style_கரை_நிறம்"}, border);
    float borderWidth = firstNumber(node, {"கரை_அளவு", "style_கரை_அளவு"}, 0.0f);

    widgets::ButtonLabel label = widgets::findButtonLabel(node, {false, false});
    if (const WidgetNode* child = label.textChild) {
        // Black counts as no choice here, so a child with "#000000" keeps the button's colour,
        // blue by default.
        if (!child->textStyle.colour.empty() && child->textStyle.colour != "#000000") textColour = child->textStyle.colour;
        if (child->textStyle.size > 0) fontSize = child->textStyle.size;
        if (!child->textStyle.weight.empty()) weight = child->textStyle.weight;
    }
    // Has to follow the child's style, so that whatever it writes to `weight` outranks the
    // child's.
    widgets::readButtonWeight(node, weight);
    // The expressions are kept beside the compile-time texts so that a computed colour can be
    // evaluated in the frame. The text then serves as the fallback, which means a colour key on
    // the button outranks the child's style colour.
    const Expression* colourExpression = firstExpression(node, {"உரை_நிறம்", "நிறம்", "style_நிறம்"});
    const Expression* backgroundExpression = firstExpression(node, {"பின்னணி", "பொபின்னணி", "style_பின்னணி"});
    std::string icon;
    // Only a string literal gives an icon. Anything else leaves the path empty, and that also
    // centres the label further down.
    if (auto* path = dynamic_cast<const StringLiteral*>(firstExpression(node, {"பாதை", "சின்னம்"}))) icon = path->text();

    // The state comes first because the vertical offset, the face and the press handling all take
    // it. It is asked for at `frame.y`, while everything drawn uses `faceY`: the face can shift
    // without moving the area that is pressed.
    llvm::Value* state = builder.CreateCall(webRuntime("zelvo_ui_button"), {frame.x, frame.y, constant(W), constant(H)});
    llvm::Value* faceY =
        builder.CreateFAdd(frame.y, builder.CreateCall(webRuntime("zelvo_get_button_offset_y"), {state}));
    llvm::Value* backgroundValue = backgroundExpression
                                       ? emitStringValue(backgroundExpression, background)
                                       : builder.CreateGlobalString(background, "txtbtn_bg", 0, module.get());
    llvm::Value* borderValue = builder.CreateGlobalString(border, "txtbtn_border", 0, module.get());
    builder.CreateCall(webRuntime("zelvo_draw_button"), {frame.x, faceY, constant(W), constant(H), constant(radius),
                                                         backgroundValue, borderValue, constant(borderWidth), state});
    if (!icon.empty()) {
        // A height of 44 gives a side of 28 and a top offset of 8. At a height of 16 or less the
        // side is 20, so the icon reaches past the face instead of vanishing.
        float side = H - 16.0f > 0 ? H - 16.0f : 20.0f;
        llvm::Value* iconY = builder.CreateFAdd(faceY, constant((H - side) * 0.5f));
        builder.CreateCall(webRuntime("zelvo_draw_image"),
                           {builder.CreateFAdd(frame.x, constant(10.0f)), iconY, constant(side), constant(side),
                            constant(side * 0.5f), builder.CreateGlobalString(icon, "txtbtn_icon", 0, module.get())});
    }
    if (!label.text.empty() || label.expression) {
        // The x must match the alignment passed below: the middle for "center", the text's start
        // for "left". With an icon at height 44, the icon ends at 10 + 28 = 38 and the text starts
        // at 48.
        llvm::Value* textX = builder.CreateFAdd(frame.x, constant(icon.empty() ? W * 0.5f : H + 4.0f));
        // Centres one line taken as 1.4 times the font size: height 44 and size 16 give (44 -
        // 22.4) / 2 = 10.8.
        llvm::Value* textY = builder.CreateFAdd(faceY, constant((H - 1.4f * fontSize) * 0.5f));
        llvm::Value* text = label.expression ? emitStringValue(label.expression, label.text)
                                             : builder.CreateGlobalString(label.text, "btn_txt", 0, module.get());
        llvm::Value* colour = colourExpression ? emitStringValue(colourExpression, textColour)
                                               : builder.CreateGlobalString(textColour, "btn_col", 0, module.get());
        emitDrawText(textX, textY, text, colour, fontSize, icon.empty() ? "center" : "left", weight, constant(W));
    }
    // Text children are passed over because the label has already been drawn; drawing them here
    // would put a second text on the face. Other widgets get the whole button box and move with
    // the face.
    for (const auto& entry : node.children) {
        auto* child = dynamic_cast<const WidgetNode*>(entry.get());
        if (!child || child->type == "உரை" || child->type == "பொ_பாணி") continue;
        renderWidgetNode(child, frame.x, faceY, constant(W), constant(H));
    }
    emitPressHandling(node, frame.x, frame.y, constant(W), constant(H), "txtbtn", false, state);
}
