// The scroll view: a region of its own, of fixed size when it is given
// one, that clips its children to its box and moves them by its own offset
// under the wheel. The content is as tall as its tallest child; children
// are given that height, or the view's when they are shorter.

#include <algorithm>

#include "codegen/llvm_generator.h"
#include "codegen/widgets/list_id.h"
#include "codegen/widgets/measurement.h"
#include "codegen/widgets/widget_properties.h"

void LLVMGenerator::renderScrollViewWidget(const WidgetFrame& frame) {
    const WidgetNode& node = frame.node;
    auto constant = [&](float value) { return llvm::ConstantFP::get(builder.getFloatTy(), value); };
    llvm::Value* width = frame.width;
    llvm::Value* height = frame.height;
    if (float w = widgets::firstPresentNumber(node, {"அகலம்", "style_அகலம்"}, 0.0f); w > 0) width = constant(w);
    if (float h = widgets::firstPresentNumber(node, {"உயரம்", "style_உயரம்"}, 0.0f); h > 0) height = constant(h);
    float tallest = 0.0f;
    for (const auto& child : node.children) tallest = std::max(tallest, widgets::measureHeight(child.get()));

    llvm::Value* id = builder.getInt32(widgets::listIdOf(node));
    llvm::Value* content = constant(tallest);
    llvm::Value* offset =
        builder.CreateCall(webRuntime("zelvo_ui_listview_begin"), {id, frame.x, frame.y, width, height, content},
                           "scroll_offset");
    llvm::Value* childY = builder.CreateFSub(frame.y, offset);
    llvm::Value* childHeight = builder.CreateSelect(builder.CreateFCmpOGT(content, height), content, height);
    for (const auto& child : node.children) renderChildOrStatement(child.get(), frame.x, childY, width, childHeight);
    builder.CreateCall(webRuntime("zelvo_ui_listview_end"), {id, frame.x, frame.y, width, height, content});
}
