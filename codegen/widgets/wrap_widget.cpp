// The wrap: children flow left to right into lines no wider than its limit.
// Every position is worked out here, with the same numbers measurement uses
// for the wrap's height, so the frame only adds the wrap's own corner.

#include <algorithm>

#include "codegen/llvm_generator.h"
#include "codegen/widgets/layout_defaults.h"
#include "codegen/widgets/widget_properties.h"

void LLVMGenerator::renderWrapWidget(const WidgetFrame& frame) {
    const WidgetNode& node = frame.node;
    const widgets::LayoutDefaults& d = widgets::LAYOUT;
    float limit = widgets::firstPresentNumber(node, widgets::WRAP_LIMIT_KEYS, 0.0f);
    if (!(limit > 0)) limit = d.wrapLineLimit;
    float gap = widgets::numberProperty(node, "இடைவெளி").value_or(d.wrapGap);
    float lineGap = widgets::firstPresentNumber(node, widgets::WRAP_LINE_GAP_KEYS, d.wrapLineGap);
    auto constant = [&](float value) { return llvm::ConstantFP::get(builder.getFloatTy(), value); };

    float curX = 0, curY = 0, lineHeight = 0;
    placeMeasuredChildren(node, d.wrapChildWidth, d.wrapChildHeight, [&](const WidgetNode& widget, float w, float h) {
        // A first child wider than the limit stays on its line.
        if (limit < curX + w && curX > 0) {
            curY += lineHeight + lineGap;
            lineHeight = 0;
            curX = 0;
        }
        renderWidgetNode(&widget, builder.CreateFAdd(frame.x, constant(curX)),
                         builder.CreateFAdd(frame.y, constant(curY)), constant(w), constant(h));
        lineHeight = std::max(h, lineHeight);
        curX += w + gap;
    });
}
