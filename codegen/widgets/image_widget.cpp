// The image: a picture drawn into a rectangle sized by its properties or
// by measurement, moved, centred or right-aligned in the space it is
// given, pressable, with its children laid over it.

#include "codegen/llvm_generator.h"
#include "codegen/widgets/measurement.h"
#include "codegen/widgets/property_readers.h"
#include "codegen/widgets/widget_properties.h"

namespace {

const widgets::KeyChain PATH_KEYS = {"பாதை", "src", "path", "style_பாதை"};
const widgets::KeyChain RADIUS_KEYS = {"வளைவு", "style_வளைவு"};
const widgets::KeyChain HEIGHT_KEYS = {"உயரம்", "style_உயரம்"};
const widgets::KeyChain ALIGN_KEYS = {"style_உரைசீரமைப்பு", "style_சீரமைப்பு", "உரைசீரமைப்பு", "சீரமைப்பு"};

const Expression* pathExpression(const WidgetNode& node) {
    for (const char* key : PATH_KEYS)
        if (widgets::hasProperty(node, key)) return widgets::propertyValue(node, key);
    return nullptr;
}

std::string alignmentText(const WidgetNode& node) {
    if (!node.textStyle.align.empty()) return node.textStyle.align;
    for (const char* key : ALIGN_KEYS)
        if (widgets::hasProperty(node, key)) return widgets::expressionText(widgets::propertyValue(node, key));
    return "";
}

bool oneOf(const std::string& text, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (text == word) return true;
    return false;
}

// The share of the free width the image moves by: 0.5 centred, 1 right, 0 left.
float horizontalShare(const WidgetNode& node) {
    std::string text = alignmentText(node);
    using A = சீரமைப்பு_வகை;
    A a = node.alignment;
    if (oneOf(text, {"center", "மையம்", "மேல்_மையம்", "கீழ்_மையம்"}) || a == A::TopCenter || a == A::Center ||
        a == A::BottomCenter)
        return 0.5f;
    if (oneOf(text, {"right", "வலது", "மேல்_வலது", "மைய_வலது", "கீழ்_வலது"}) || a == A::TopRight ||
        a == A::CenterRight || a == A::BottomRight)
        return 1.0f;
    return 0.0f;
}

// Computed paths are drawn from their value in the frame; a literal or a
// plain variable name gives the written text, "logo.png" by default.
bool isComputedPath(const Expression* path) {
    return dynamic_cast<const TernaryExpression*>(path) || dynamic_cast<const CallExpression*>(path) ||
           dynamic_cast<const GetExpression*>(path);
}

}  // namespace

void LLVMGenerator::renderImageWidget(const WidgetFrame& frame) {
    const WidgetNode& node = frame.node;
    auto constant = [&](float value) { return llvm::ConstantFP::get(builder.getFloatTy(), value); };
    const Expression* path = pathExpression(node);
    std::string pathText = "logo.png";
    if (auto* literal = dynamic_cast<const StringLiteral*>(path)) pathText = literal->text();
    float radius = widgets::firstPresentDecimal(node, RADIUS_KEYS, 0.0f);

    widgets::WidthRule rule = widgets::readWidthRule(node);
    llvm::Value* width;
    if (rule.isPercent) {
        width = frame.percentWidth(builder, rule.percent);
    } else if (rule.hasFixed) {
        width = constant(rule.fixed);
    } else {
        float measured = widgets::measureWidth(&node);
        width = constant(measured > 0 ? measured : 100.0f);
    }
    float givenHeight = widgets::firstPresentDecimal(node, HEIGHT_KEYS, 0.0f);
    llvm::Value* height = constant(givenHeight > 0 ? givenHeight : widgets::measureHeight(&node));

    llvm::Value* x = frame.x;
    llvm::Value* y = frame.y;
    if (auto moveX = widgets::numberProperty(node, "நகர்வு_X")) x = builder.CreateFAdd(x, constant(*moveX));
    if (auto moveY = widgets::numberProperty(node, "நகர்வு_Y")) y = builder.CreateFAdd(y, constant(*moveY));
    if (float share = horizontalShare(node); share > 0) {
        // An image wider than its space, or a width that is no number, stays put.
        llvm::Value* free = builder.CreateFSub(frame.width, width, "img_free");
        llvm::Value* room = builder.CreateFCmpOGT(free, constant(0));
        llvm::Value* moved = share == 1.0f ? free : builder.CreateFMul(free, constant(share));
        x = builder.CreateFAdd(x, builder.CreateSelect(room, moved, constant(0)));
    }

    llvm::Value* pathValue = isComputedPath(path) ? emitStringValue(path, pathText)
                                                  : builder.CreateGlobalString(pathText, "img_path", 0, module.get());
    builder.CreateCall(webRuntime("zelvo_draw_image"), {x, y, width, height, constant(radius), pathValue});
    emitPressHandling(node, x, y, width, height, "img", /*pressKeyOnly=*/true);
    for (const auto& child : node.children) renderChildOrStatement(child.get(), x, y, width, height);
}
