// The scroll view only hands its children a rectangle, of fixed size when
// it is given one; scrolling content is the column's business.

#include "codegen/llvm_generator.h"
#include "codegen/widgets/widget_properties.h"

void LLVMGenerator::renderScrollViewWidget(const WidgetFrame& frame) {
    const WidgetNode& node = frame.node;
    auto constant = [&](float value) { return llvm::ConstantFP::get(builder.getFloatTy(), value); };
    llvm::Value* width = frame.width;
    llvm::Value* height = frame.height;
    if (float w = widgets::firstPresentNumber(node, {"அகலம்", "style_அகலம்"}, 0.0f); w > 0) width = constant(w);
    if (float h = widgets::firstPresentNumber(node, {"உயரம்", "style_உயரம்"}, 0.0f); h > 0) height = constant(h);
    for (const auto& child : node.children) renderChildOrStatement(child.get(), frame.x, frame.y, width, height);
}
