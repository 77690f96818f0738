// The list and the carousel: children stacked along one axis inside a
// scrolling region the runtime keeps by the list's id. The content extent
// is worked out from the children's static sizes, and live texts' values in
// the frame; the scroll offset, read from the runtime, moves them.

#include "codegen/llvm_generator.h"
#include "codegen/widgets/layout_defaults.h"
#include "codegen/widgets/list_id.h"
#include "codegen/widgets/measurement.h"
#include "codegen/widgets/widget_properties.h"

namespace {

// Stacks children along one axis in a scrolling region. Static sizes are summed at compile time
// into an extent, which emitted code then corrects for live texts. The begin call needs that
// corrected extent and returns the scroll offset, so the children are measured before it and
// placed after it. A running position starts at the padding less the offset and moves on by each
// child's size plus the gap. The horizontal and vertical paths differ in axis, default sizes and
// closing call, the horizontal one also passing on dots, the child count and a page step.
const widgets::KeyChain LIST_WIDTH_KEYS = {"அகலம்", "style_அகலம்"};
const widgets::KeyChain LIST_HEIGHT_KEYS = {"உயரம்", "style_உயரம்"};

struct ListLayout {
    bool horizontal;
    bool dots;
    float gap;
    float padding;
    int count = 0;   // widget children
    float sum = 0;   // their main-axis sizes
    float extent = 0;
};

// Adds up the main axis at compile time, with a default for a child of no static size: 52 down,
// 250 sideways. Three unsized children in a vertical list with a gap of 8 and padding 10 give 156
// + 16 + 20 = 192. Plain statements are left out of the count.
ListLayout measureList(const WidgetNode& node) {
    const widgets::LayoutDefaults& d = widgets::LAYOUT;
    ListLayout list{widgets::listIsHorizontal(node), widgets::listShowsDots(node),
                    widgets::numberProperty(node, "இடைவெளி").value_or(d.listGap),
                    widgets::numberProperty(node, "திண்டு").value_or(0.0f)};
    for (const auto& child : node.children) {
        auto* widget = dynamic_cast<const WidgetNode*>(child.get());
        if (!widget) continue;
        ++list.count;
        float size = list.horizontal ? widgets::measureWidth(widget) : widgets::measureHeight(widget);
        list.sum += size > 0 ? size : (list.horizontal ? d.horizontalListChildWidth : d.verticalListChildHeight);
    }
    float gaps = list.count >= 2 ? static_cast<float>(list.count - 1) * list.gap : 0.0f;
    list.extent = list.sum + gaps + 2 * list.padding;
    return list;
}

}  // namespace

void LLVMGenerator::renderListWidget(const WidgetFrame& frame) {
    const WidgetNode& node = frame.node;
    const widgets::LayoutDefaults& d = widgets::LAYOUT;
    auto constant = [&](float value) { return llvm::ConstantFP::get(builder.getFloatTy(), value); };
    llvm::Value* x = frame.x;
    llvm::Value* y = frame.y;
    llvm::Value* width = frame.width;
    llvm::Value* height = frame.height;
    // A positive size of the list's own replaces the frame's; zero or a missing property keeps
    // what the parent gave.
    if (float w = widgets::firstPresentNumber(node, LIST_WIDTH_KEYS, 0.0f); w > 0) width = constant(w);
    if (float h = widgets::firstPresentNumber(node, LIST_HEIGHT_KEYS, 0.0f); h > 0) height = constant(h);
    ListLayout list = measureList(node);
    llvm::Value* id = builder.getInt32(widgets::listIdOf(node));
    float pad = list.padding;
    llvm::Value* innerWidth = pad > 0 ? builder.CreateFSub(width, constant(2 * pad)) : width;
    // Live texts are measured against the inner width, so the padding has to be taken off before
    // this call.
    std::vector<MeasuredChild> children =
        list.horizontal ? measureChildren(node, d.horizontalListChildWidth, d.horizontalListChildHeight, innerWidth)
                        : measureChildren(node, 0.0f, d.verticalListChildHeight, innerWidth);
    // Live texts stretch the extent by what their value takes over the estimate.
    llvm::Value* extent = constant(list.extent);
    for (const MeasuredChild& child : children)
        if (child.live) {
            float estimate = list.horizontal ? child.staticWidth : child.staticHeight;
            // Must be the same fallback that measureList added to the sum, or the difference below
            // would be taken from the wrong base. An unsized live text 80 high in a vertical list
            // adds 80 - 52 = 28.
            if (!(estimate > 0)) estimate = list.horizontal ? d.horizontalListChildWidth : d.verticalListChildHeight;
            extent = builder.CreateFAdd(
                extent, builder.CreateFSub(list.horizontal ? child.width : child.height, constant(estimate)));
        }

    if (list.horizontal) {
        llvm::Value* offset = builder.CreateCall(webRuntime("zelvo_ui_listview_h_begin"),
                                                 {id, x, y, width, height, extent}, "list_offset");
        // A larger offset starts the run further left: x 0, padding 10 and an offset of 50 put the
        // first child at -40.
        llvm::Value* runX = builder.CreateFSub(builder.CreateFAdd(x, constant(pad)), offset);
        llvm::Value* childY = pad > 0 ? builder.CreateFAdd(y, constant(pad)) : y;
        placeMeasuredChildren(children, [&](const MeasuredChild& child) {
            renderWidgetNode(child.widget, runX, childY, child.width, child.height);
            // runX is captured by reference and replaced for each child, so the emitted additions
            // chain from one child to the next.
            runX = builder.CreateFAdd(runX, builder.CreateFAdd(child.width, constant(list.gap)));
        });
        float perPage = widgets::numberProperty(node, "காட்டும்_எண்ணிக்கை").value_or(4.0f);
        // The average uses static sizes, since the page step is a compile-time constant; an empty
        // list takes the default width, which also avoids a division by zero.
        float average = list.count > 0 ? list.sum / static_cast<float>(list.count) : d.horizontalListChildWidth;
        // The last value is how far a page reaches: unsized children with a gap of 8, four to a
        // page, give (8 + 250) * 4 = 1032.
        builder.CreateCall(webRuntime("zelvo_ui_listview_h_end"),
                           {id, x, y, width, height, extent, builder.getInt32(list.dots ? 1 : 0),
                            builder.getInt32(list.count), constant((list.gap + average) * perPage)});
        return;
    }

    llvm::Value* offset =
        builder.CreateCall(webRuntime("zelvo_ui_listview_begin"), {id, x, y, width, height, extent}, "list_offset");
    llvm::Value* runY = builder.CreateFSub(builder.CreateFAdd(y, constant(pad)), offset);
    llvm::Value* childX = pad > 0 ? builder.CreateFAdd(x, constant(pad)) : x;
    // A child with no static width, and a live text, take the list's inner width.
    placeMeasuredChildren(children, [&](const MeasuredChild& child) {
        // Keeps a static width even if it is more or less than the inner width.
        bool ownWidth = !child.live && child.staticWidth > 0;
        renderWidgetNode(child.widget, childX, runY, ownWidth ? child.width : innerWidth, child.height);
        runY = builder.CreateFAdd(runY, builder.CreateFAdd(child.height, constant(list.gap)));
    });
    // Repeats the begin call's id, rectangle and extent, and comes after the last child so that
    // all of them are drawn inside the region.
    builder.CreateCall(webRuntime("zelvo_ui_listview_end"), {id, x, y, width, height, extent});
}
