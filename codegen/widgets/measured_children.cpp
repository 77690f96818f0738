// Children placed one by one at their sizes. A list, a wrap and a drop-down
// each lay out their children differently, but all of them size a child the
// same way: a live text (or a padding around one) by its value in this
// frame, any other child by its measured size, else the container's default.

#include "codegen/llvm_generator.h"
#include "codegen/widgets/measurement.h"

std::vector<LLVMGenerator::MeasuredChild> LLVMGenerator::measureChildren(const WidgetNode& node, float fallbackWidth,
                                                                         float fallbackHeight,
                                                                         llvm::Value* maxWidth) {
    auto constant = [&](float value) { return llvm::ConstantFP::get(builder.getFloatTy(), value); };
    std::vector<MeasuredChild> children;
    for (const auto& child : node.children) {
        auto* widget = dynamic_cast<const WidgetNode*>(child.get());
        if (!widget) {
            if (child) children.push_back({nullptr, child.get(), nullptr, nullptr, false, 0, 0});
            continue;
        }
        float w = widgets::measureWidth(widget);
        float h = widgets::measureHeight(widget);
        if (maxWidth)
            if (std::optional<LiveText> live = liveSizeOf(*widget, maxWidth)) {
                children.push_back({widget, child.get(), live->width, live->height, true, w, h});
                continue;
            }
        children.push_back({widget, child.get(), constant(w > 0 ? w : fallbackWidth),
                            constant(h > 0 ? h : fallbackHeight), false, w, h});
    }
    return children;
}

void LLVMGenerator::placeMeasuredChildren(const std::vector<MeasuredChild>& children,
                                          llvm::function_ref<void(const MeasuredChild&)> place) {
    for (const MeasuredChild& child : children) {
        if (child.widget)
            place(child);
        else
            visitStatement(child.statement);
    }
}
