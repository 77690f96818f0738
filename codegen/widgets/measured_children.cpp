// Children placed one by one at their static sizes. A list, a wrap and a
// drop-down each lay out their children differently, but all of them size
// a child the same way: its measured size, else the container's default.

#include "codegen/llvm_generator.h"
#include "codegen/widgets/measurement.h"

void LLVMGenerator::placeMeasuredChildren(const WidgetNode& node, float fallbackWidth, float fallbackHeight,
                                          llvm::function_ref<void(const WidgetNode&, float, float)> place) {
    for (const auto& child : node.children) {
        auto* widget = dynamic_cast<const WidgetNode*>(child.get());
        if (!widget) {
            if (child) visitStatement(child.get());
            continue;
        }
        float w = widgets::measureWidth(widget);
        float h = widgets::measureHeight(widget);
        if (!(w > 0)) w = fallbackWidth;
        if (!(h > 0)) h = fallbackHeight;
        place(*widget, w, h);
    }
}
