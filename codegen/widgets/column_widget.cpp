// The column: children one below the other at their static heights, the
// block aligned in the column (and scrolled at the root), or sharing the
// space left over by their flex factors.

#include "codegen/llvm_generator.h"
#include "codegen/widgets/line_layout.h"
#include "codegen/widgets/list_id.h"
#include "codegen/widgets/measurement.h"
#include "codegen/widgets/property_readers.h"
#include "codegen/widgets/widget_properties.h"

namespace {

// Emits the code that lays a column's children out from top to bottom. A first pass over the
// children runs at compile time and sums static heights and flex factors; the sums help pick the
// named layout, the flex layout or the static one. A second pass builds a slot for each placed
// child, draws it at curY and moves curY on by the slot's step. Sizes known from the source are
// C++ floats and those that depend on the frame are LLVM values, so a plain if decides what is
// emitted and a select decides at run time.
constexpr float kUnsizedChildHeight = 40.0f;

// Reads the flag from a boolean literal alone; a variable or a call in its place gives false,
// since the choice is made while code is emitted.
bool scrollsByProperty(const WidgetNode& node) {
    auto* flag = dynamic_cast<const BooleanLiteral*>(widgets::propertyValue(node, "உருளும்பட்டை"));
    return flag && (flag->value == "மெய்" || flag->value == "true");
}

}  // namespace

// Emits a run-time clamp: -30 becomes 0 and 30 stays. The compare is ordered, so a NaN fails it
// and comes through unchanged.
llvm::Value* LLVMGenerator::atLeastZero(llvm::Value* value) {
    llvm::Value* zero = llvm::ConstantFP::get(builder.getFloatTy(), 0.0);
    return builder.CreateSelect(builder.CreateFCmpOLT(value, zero), zero, value);
}

// Works out a child's rectangle apart from its y. A percent rule beats a live text's width, which
// beats the static measure; with none of them the child takes the column's full width. In a 300
// wide column, 50 percent gives 150 and a static 400 is cut to 300.
LLVMGenerator::ColumnSlot LLVMGenerator::columnSlot(const WidgetNode& child, const WidgetFrame& frame,
                                                    const widgets::AlignmentPair& pair) {
    auto constant = [&](float value) { return llvm::ConstantFP::get(builder.getFloatTy(), value); };
    widgets::WidthRule rule = widgets::readWidthRule(child);
    float measuredWidth = widgets::measureWidth(&child);
    std::optional<LiveText> live = liveSizeOf(child, frame.width);
    ColumnSlot slot{frame.x, frame.width, nullptr, widgets::measureHeight(&child), nullptr};
    if (rule.isPercent) {
        slot.width = builder.CreateFMul(frame.width, constant(rule.percent / 100.0f));
        slot.shareGiven = true;
    } else if (live)
        slot.width = live->width;
    else if (measuredWidth > 0)
        slot.width = builder.CreateSelect(builder.CreateFCmpOGT(constant(measuredWidth), frame.width), frame.width,
                                          constant(measuredWidth));
    // An ax of -1 leaves the child at the left edge. Otherwise it moves by a share of the free
    // width: with kx() at 0.5, a 100 wide child in a 300 wide column moves by 100. The clamp keeps
    // a child wider than the column at the left edge.
    if (pair.ax != -1)
        slot.x = builder.CreateFAdd(
            frame.x, builder.CreateFMul(atLeastZero(builder.CreateFSub(frame.width, slot.width)), constant(pair.kx())));
    slot.height = live ? live->height : constant(slot.measured > 0 ? slot.measured : kUnsizedChildHeight);
    // The static layout steps by extent, the same figure the column's total counts, while height
    // is what the child is drawn with.
    slot.extent = live ? live->height : constant(slot.measured);
    return slot;
}

// The page's own column scrolls the page. Any other scrollable column is a
// region of its own, clipped to its rectangle and keeping its own offset,
// so an inner column never takes over the page's content height.
llvm::Value* LLVMGenerator::beginColumnScroll(const WidgetFrame& frame, llvm::Value* content) {
    if (!frame.widthGiven) {
        builder.CreateCall(webRuntime("zelvo_set_content_height"), {content});
        return builder.CreateCall(webRuntime("zelvo_get_scroll_y"), {}, "scrl_y");
    }
    return builder.CreateCall(webRuntime("zelvo_ui_listview_begin"),
                              {builder.getInt32(widgets::listIdOf(frame.node)), frame.x, frame.y, frame.width,
                               frame.height, content},
                              "col_offset");
}

// Closes the region beginColumnScroll opened, with the same id, rectangle and content. The page's
// own column opened none, so nothing is emitted for it.
void LLVMGenerator::endColumnScroll(const WidgetFrame& frame, llvm::Value* content) {
    if (frame.widthGiven)
        builder.CreateCall(webRuntime("zelvo_ui_listview_end"), {builder.getInt32(widgets::listIdOf(frame.node)),
                                                                 frame.x, frame.y, frame.width, frame.height, content});
}

// Swaps a live text's static estimate for its height in the frame: an estimate of 20 and a live
// height of 60 add 40 to the total. Dialogs are skipped because they take no room in the column.
llvm::Value* LLVMGenerator::columnContentHeight(const WidgetFrame& frame, float staticTotal) {
    llvm::Value* total = llvm::ConstantFP::get(builder.getFloatTy(), staticTotal);
    for (const auto& entry : frame.node.children) {
        auto* child = dynamic_cast<const WidgetNode*>(entry.get());
        if (!child || widgets::isDialogType(child->type)) continue;
        if (std::optional<LiveText> live = liveSizeOf(*child, frame.width))
            total = builder.CreateFAdd(
                total, builder.CreateFSub(live->height, llvm::ConstantFP::get(builder.getFloatTy(),
                                                                              widgets::measureHeight(child))));
    }
    return total;
}

// Returns the child when it needs a slot, and null once the entry is dealt with: a plain statement
// is emitted here, and a dialog is drawn at once. Both keep their turn in source order but use up
// neither height nor spacing.
const WidgetNode* LLVMGenerator::columnChildToPlace(const Statement* entry, const WidgetFrame& frame) {
    auto* child = dynamic_cast<const WidgetNode*>(entry);
    if (!child) {
        visitStatement(entry);
        return nullptr;
    }
    if (!widgets::isDialogType(child->type)) return child;
    renderWidgetNode(child, frame.x, frame.y, frame.width, frame.height);
    return nullptr;
}

void LLVMGenerator::renderColumnWidget(const WidgetFrame& frame) {
    const WidgetNode& node = frame.node;
    auto constant = [&](float value) { return llvm::ConstantFP::get(builder.getFloatTy(), value); };
    widgets::LineSettings settings = widgets::readLineSettings(node, false);
    const float s = settings.spacing;

    int count = 0;
    float flexTotal = 0.0f, staticTotal = 0.0f;
    bool named = false;
    for (const auto& entry : node.children) {
        auto* child = dynamic_cast<const WidgetNode*>(entry.get());
        if (!child) continue;
        // Tested before dialogs are passed over, so a dialog's view name also counts towards the
        // named layout.
        if (!widgets::childViewName(*child).empty()) named = true;
        if (widgets::isDialogType(child->type)) continue;
        ++count;
        float factor = widgets::flexFactorOf(*child);
        flexTotal += factor;
        if (factor == 0) staticTotal += widgets::measureHeight(child);
    }
    // Spacing lies between placed children: heights of 30 and 50 with a spacing of 10 make 90.
    if (count >= 2) staticTotal += static_cast<float>(count - 1) * s;
    bool scrollable = !frame.widthGiven || scrollsByProperty(node);

    if (flexTotal <= 0 && named) return renderNamedColumn(frame, settings, scrollable);

    // Live texts are measured before any child is placed.
    llvm::Value* total = columnContentHeight(frame, staticTotal);
    llvm::Value* free = nullptr;
    llvm::Value* curY = frame.y;
    llvm::Value* scrollContent = nullptr;
    if (flexTotal > 0) {
        free = atLeastZero(builder.CreateFSub(frame.height, total));
    } else {
        if (settings.pair.ay != -1)
            curY = builder.CreateFAdd(
                frame.y, builder.CreateFMul(builder.CreateFSub(frame.height, total), constant(settings.pair.ky())));
        if (scrollable && staticTotal > 0) {
            // A non-null scrollContent records that scrolling was begun, so the closing call after
            // the loop is made just in that case.
            scrollContent = total;
            curY = builder.CreateFSub(curY, beginColumnScroll(frame, scrollContent));
        }
    }

    for (const auto& entry : node.children) {
        const WidgetNode* child = columnChildToPlace(entry.get(), frame);
        if (!child) continue;
        ColumnSlot slot = columnSlot(*child, frame, settings.pair);
        float factor = widgets::flexFactorOf(*child);
        // With a height of 300 and a total of 100, free is 200, and factors 1 and 3 give heights
        // of 50 and 150.
        if (flexTotal > 0 && factor > 0) slot.height = builder.CreateFMul(free, constant(factor / flexTotal));
        renderWidgetNode(child, slot.x, curY, slot.width, slot.height, slot.shareGiven);
        // The static layout steps by the estimate itself; the flex layout by what it gave.
        llvm::Value* step = builder.CreateFAdd(flexTotal > 0 ? slot.height : slot.extent, constant(s));
        curY = builder.CreateFAdd(curY, step);
    }
    if (scrollContent) endColumnScroll(frame, scrollContent);
}
