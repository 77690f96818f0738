// The box: one rounded, bordered rectangle, its children placed inside by
// its alignment, and its press code.

#include <optional>

#include "codegen/llvm_generator.h"
#include "codegen/widgets/alignment.h"
#include "codegen/widgets/measurement.h"
#include "codegen/widgets/property_readers.h"
#include "codegen/widgets/widget_properties.h"

namespace {

// Each colour is held twice: as text known while generating, and as the expression it was written
// as. When there is an expression, both go to emitStringValue; otherwise the text alone becomes a
// constant.
struct BoxStyle {
    float radius = 0.0f;
    std::string background;
    std::string border;
    float borderWidth = 0.0f;
    const Expression* backgroundExpression = nullptr;
    const Expression* borderExpression = nullptr;
};

// Later keys override earlier ones; a colour key counts only when it gives text.
void readBoxStyle(const WidgetNode& node, BoxStyle& style) {
    // A key that is absent or gives no number leaves the field alone. That is what lets this
    // function run again over a style block without wiping what the box itself set.
    if (auto radius = widgets::numberProperty(node, "வளைவு")) style.radius = *radius;
    for (const char* key : {"பின்னணி", "பெட்டிபின்னணி", "style_பின்னணி"})
        if (std::string text = widgets::colourText(widgets::propertyValue(node, key)); !text.empty())
            style.background = text;
    for (const char* key : {"கரை_நிறம்", "style_கரை_நிறம்"})
        if (std::string text = widgets::colourText(widgets::propertyValue(node, key)); !text.empty())
            style.border = text;
    for (const char* key : {"கரை_அளவு", "style_கரை_அளவு"})
        if (auto width = widgets::numberProperty(node, key)) style.borderWidth = *width;
}

// Within one map the first key present gives the expression.
void readBoxColours(const WidgetNode& node, BoxStyle& style) {
    // Precedence here is the reverse of readBoxStyle: the first key present wins, where there the
    // last non-empty one does. With both the plain and the style_ key set, the expression comes
    // from the plain key and the text from the style_ key.
    for (const char* key : {"பின்னணி", "பெட்டிபின்னணி", "style_பின்னணி"})
        if (widgets::hasProperty(node, key)) {
            style.backgroundExpression = widgets::propertyValue(node, key);
            break;
        }
    for (const char* key : {"கரை_நிறம்", "style_கரை_நிறம்"})
        if (widgets::hasProperty(node, key)) {
            style.borderExpression = widgets::propertyValue(node, key);
            break;
        }
}

bool isStyleBlock(const WidgetNode& node) { return node.type == "பெட்டி_பாணி"; }

bool isDropDown(const std::string& type) { return type == "Dropdown" || type == "MenuAnchor" || type == "கீழிறங்கி"; }

// Layout kinds fill the box's height from its top, whatever its alignment.
bool fillsHeight(const std::string& type) {
    return type == "உள்_இவெ" || type == "கிடைவரிசை" || type == "நெடுவரிசை" || type == "அடுக்கு" ||
           type == "அடுக்கி";
}

}  // namespace

void LLVMGenerator::renderBoxWidget(const WidgetFrame& frame) {
    const WidgetNode& node = frame.node;
    llvm::Type* floatTy = builder.getFloatTy();
    auto constant = [&](float value) { return llvm::ConstantFP::get(floatTy, value); };
    float measuredHeight = widgets::measureHeight(&node);

    BoxStyle style;
    // The box's own properties come first and its style blocks after them in source order, so a
    // block overrides the box and a later block an earlier one.
    readBoxStyle(node, style);
    for (const auto& child : node.children)
        if (auto* block = dynamic_cast<const WidgetNode*>(child.get()); block && isStyleBlock(*block))
            readBoxStyle(*block, style);

    llvm::Value* w = frame.width;
    // A percentage takes precedence over a fixed width. The fixed width is capped by the frame
    // with a select in the generated code, because the frame's width is only known at run time:
    // 300 in a frame of 200 gives 200, in a frame of 500 it stays 300.
    widgets::WidthRule rule = widgets::readWidthRule(node);
    if (rule.isPercent)
        w = frame.percentWidth(builder, rule.percent);
    else if (rule.hasFixed)
        w = builder.CreateSelect(builder.CreateFCmpOGT(constant(rule.fixed), w), w, constant(rule.fixed));

    std::optional<float> explicitHeight;
    // The style_ key is read only when the plain key is absent, not when the plain key merely
    // fails to give a number. A number in a style block then replaces either.
    const char* heightKey = widgets::hasProperty(node, "உயரம்") ? "உயரம்" : "style_உயரம்";
    explicitHeight = widgets::numberProperty(node, heightKey);
    for (const auto& child : node.children)
        if (auto* block = dynamic_cast<const WidgetNode*>(child.get()); block && isStyleBlock(*block))
            if (auto height = widgets::numberProperty(*block, "உயரம்")) explicitHeight = height;
    // The explicit height comes first, then a positive measured height, then the frame's. Unlike
    // the fixed width, an explicit height is not capped by the frame.
    llvm::Value* h = frame.height;
    if (explicitHeight)
        h = constant(*explicitHeight);
    else if (measuredHeight > 0)
        h = constant(measuredHeight);

    // The same order as for the texts: a block's expression replaces the box's own.
    readBoxColours(node, style);
    for (const auto& child : node.children)
        if (auto* block = dynamic_cast<const WidgetNode*>(child.get()); block && isStyleBlock(*block))
            readBoxColours(*block, style);
    llvm::Value* background = style.backgroundExpression
                                  ? emitStringValue(style.backgroundExpression, style.background)
                                  : builder.CreateGlobalString(style.background, "box_bg", 0, module.get());
    llvm::Value* border = style.borderExpression
                              ? emitStringValue(style.borderExpression, style.border)
                              : builder.CreateGlobalString(style.border, "box_border", 0, module.get());
    // Drawn before the children so that the background lies behind them.
    builder.CreateCall(webRuntime("zelvo_draw_box"),
                       {frame.x, frame.y, w, h, constant(style.radius), background, border,
                        constant(style.borderWidth)});

    // The press is registered where the box is drawn, before its children:
    // a pressable child drawn over it then lies on top and takes the press.
    llvm::Value* pressState =
        isPressable(node) ? builder.CreateCall(webRuntime("zelvo_ui_button"), {frame.x, frame.y, w, h}) : nullptr;

    // The stored alignment is the starting value. A word replaces it only when it is written as a
    // member access and is one of the nine positions; otherwise the stored pair stands.
    widgets::AlignmentPair pair = widgets::alignmentOffsets(node);
    if (auto* word = dynamic_cast<const GetExpression*>(widgets::propertyValue(node, "சீரமைப்பு")))
        widgets::boxAlignmentWord(word->member.value, pair);
    renderBoxChildren(node, frame.x, frame.y, w, h, pair);
    emitPressHandling(node, frame.x, frame.y, w, h, "box", false, pressState);
}

// Places each child against the same rectangle, independently of its siblings. Nothing advances
// from one child to the next, so children may overlap, the later ones drawn over the earlier.
void LLVMGenerator::renderBoxChildren(const WidgetNode& node, llvm::Value* x, llvm::Value* y, llvm::Value* w,
                                      llvm::Value* h, const widgets::AlignmentPair& pair) {
    llvm::Type* floatTy = builder.getFloatTy();
    auto constant = [&](float value) { return llvm::ConstantFP::get(floatTy, value); };
    for (const auto& child : node.children) {
        auto* widget = dynamic_cast<const WidgetNode*>(child.get());
        // Visited in its place among the children, so its code runs between the drawing of its
        // neighbours.
        if (!widget) {
            visitStatement(child.get());
            continue;
        }
        // These kinds get the box's whole rectangle and are neither measured nor aligned.
        if (isDropDown(widget->type)) {
            renderWidgetNode(widget, x, y, w, h);
            continue;
        }
        // A style block has nothing to draw; renderBoxWidget has already read its settings.
        if (isStyleBlock(*widget)) continue;
        float cw = widgets::measureWidth(widget);
        float ch = widgets::measureHeight(widget);
        // A live text is placed by the size of its value in this frame.
        std::optional<LiveText> live = liveSizeOf(*widget, w);
        // A live size wins over the estimate. An estimate is capped at the box's width, and one of
        // zero or less means the child takes the full width.
        llvm::Value* childWidth =
            live ? live->width
                 : cw > 0 ? builder.CreateSelect(builder.CreateFCmpOGT(constant(cw), w), w, constant(cw)) : w;
        llvm::Value* childX = x;
        // In a box 300 wide, a child of 100 leaves 200 free: centred it moves by 100, at the end
        // edge by 200. Negative free space counts as 0, so a child wider than the box begins at
        // its start edge.
        if (pair.ax != -1) {
            llvm::Value* free = builder.CreateFSub(w, childWidth);
            free = builder.CreateSelect(builder.CreateFCmpOLT(free, constant(0)), constant(0), free);
            childX = builder.CreateFAdd(x, builder.CreateFMul(free, constant(pair.kx())));
        }
        llvm::Value* childY = y;
        llvm::Value* childHeight = h;
        // With h 200 and a child of 50, the centre moves it down by 75 and the end edge by 150.
        // Layout kinds keep the box's y and full height.
        if (pair.ay != -1 && !fillsHeight(widget->type)) {
            llvm::Value* t = live ? live->height : constant(widgets::textHeightOf(*widget, ch));
            childY = builder.CreateFAdd(y, builder.CreateFMul(builder.CreateFSub(h, t), constant(pair.ky())));
            // The height passed on is the estimate, not the one used for placing: a text of size
            // 20 estimated at 30 is placed as 28 high but rendered with 30.
            if (live) childHeight = live->height;
            else if (ch > 0) childHeight = constant(ch);
        }
        // A child at the start edge may use the box's whole width. One that has been moved gets
        // only its own width, since the full width from its new x would run past the right edge.
        renderWidgetNode(widget, childX, childY, pair.ax == -1 ? w : childWidth, childHeight);
    }
}
