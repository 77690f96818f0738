// The row: children side by side at their static widths, the block aligned
// or spread over the row, or sharing the space left over by flex factors.

#include "codegen/llvm_generator.h"
#include "codegen/widgets/line_layout.h"
#include "codegen/widgets/measurement.h"
#include "codegen/widgets/property_readers.h"

// Tries a percentage first, then a live text's run-time width, then the static width. The second
// member tells the child that its percentage is already applied. A child with a flex factor skips
// the percentage, because its width comes from the free space.
LLVMGenerator::RowWidth LLVMGenerator::rowChildWidth(const WidgetNode& child, const WidgetFrame& frame) {
    widgets::WidthRule rule = widgets::readWidthRule(child);
    if (rule.isPercent && widgets::flexFactorOf(child) == 0)
        return {builder.CreateFMul(frame.width, llvm::ConstantFP::get(builder.getFloatTy(), rule.percent / 100.0f)),
                true};
    if (std::optional<LiveText> live = liveSizeOf(child, frame.width)) return {live->width, false};
    return {llvm::ConstantFP::get(builder.getFloatTy(), widgets::measureWidth(&child)), false};
}

// Returns the child's height and sets childY to its top edge. Live texts use their run-time
// height, other texts a static one.
llvm::Value* LLVMGenerator::rowChildHeight(const WidgetNode& child, const WidgetFrame& frame,
                                           const widgets::AlignmentPair& pair, llvm::Value*& childY) {
    auto constant = [&](float value) { return llvm::ConstantFP::get(builder.getFloatTy(), value); };
    childY = frame.y;
    if (std::optional<LiveText> live = liveSizeOf(child, frame.width)) {
        if (pair.ay != -1)
            childY = builder.CreateFAdd(
                frame.y, builder.CreateFMul(builder.CreateFSub(frame.height, live->height), constant(pair.ky())));
        return live->height;
    }
    float t = widgets::textHeightOf(child, widgets::measureHeight(&child));
    // With no text height the child fills the row from its top edge, and no vertical alignment
    // applies.
    if (t <= 0) return frame.height;
    if (pair.ay != -1)
        childY = builder.CreateFAdd(frame.y,
                                    builder.CreateFMul(builder.CreateFSub(frame.height, constant(t)), constant(pair.ky())));
    return constant(t);
}

// Runs in three steps: a compile-time pass collects counts, factors and static widths, emitted
// code then adds the parts known only at run time, and a last pass places the children. The sums
// must be complete before the first child is placed, since the start, the gap and the flex shares
// depend on them.
void LLVMGenerator::renderRowWidget(const WidgetFrame& frame) {
    const WidgetNode& node = frame.node;
    auto constant = [&](float value) { return llvm::ConstantFP::get(builder.getFloatTy(), value); };
    widgets::LineSettings settings = widgets::readLineSettings(node, true);
    const float s = settings.spacing;

    int count = 0;
    float flexTotal = 0.0f, staticWidths = 0.0f, shares = 0.0f;
    bool named = false;
    for (const auto& entry : node.children) {
        auto* child = dynamic_cast<const WidgetNode*>(entry.get());
        if (!child) continue;
        if (!widgets::childViewName(*child).empty()) named = true;
        ++count;
        float factor = widgets::flexFactorOf(*child);
        flexTotal += factor;
        widgets::WidthRule rule = widgets::readWidthRule(*child);
        // Percentages add up as fractions: 25 and 50 give 0.75 of the row. A child with a flex
        // factor adds neither a share nor a static width.
        if (factor == 0 && rule.isPercent) shares += rule.percent / 100.0f;
        else if (factor == 0) staticWidths += widgets::measureWidth(child);
    }
    // Gaps lie only between widgets: three with a spacing of 8 need 16, a single one needs none.
    float gaps = count >= 2 ? static_cast<float>(count - 1) * s : 0.0f;

    // Rows with flex factors stay on the path below even when a child is named.
    if (flexTotal <= 0 && named) return renderNamedRow(frame, settings);

    // Children with a percentage width take their share of the row's width;
    // live texts are measured before any child is placed.
    llvm::Value* sumW = constant(staticWidths);
    if (shares > 0) sumW = builder.CreateFAdd(sumW, builder.CreateFMul(frame.width, constant(shares)));
    // These widths exist only as run-time values, so they join the sum through emitted additions.
    for (const auto& entry : node.children)
        if (auto* child = dynamic_cast<const WidgetNode*>(entry.get()))
            if (std::optional<LiveText> live = liveSizeOf(*child, frame.width)) sumW = builder.CreateFAdd(sumW, live->width);
    llvm::Value* total = builder.CreateFAdd(sumW, constant(gaps));

    llvm::Value* free = nullptr;
    llvm::Value* gap = nullptr;
    llvm::Value* curX = frame.x;
    if (flexTotal > 0) {
        // The space to be shared is what remains after widths and gaps.
        free = atLeastZero(builder.CreateFSub(frame.width, total));
    } else {
        if (settings.pair.ax != -1 && !settings.distribute)
            curX = builder.CreateFAdd(frame.x, builder.CreateFMul(atLeastZero(builder.CreateFSub(frame.width, total)),
                                                                  constant(settings.pair.kx())));
        // The gap is taken from sumW, which leaves out the spacing, because it replaces the
        // spacing. A row of 300 with three children totalling 180 gets gaps of 120 / 2 = 60. At
        // least two children are needed, or the divisor would be 0.
        if (settings.distribute && count >= 2)
            gap = builder.CreateFDiv(builder.CreateFSub(frame.width, sumW),
                                     constant(static_cast<float>(count - 1)));
    }

    for (const auto& entry : node.children) {
        auto* child = dynamic_cast<const WidgetNode*>(entry.get());
        if (!child) {
            visitStatement(entry.get());
            continue;
        }
        // In a flex row a dialog gets the row's whole rectangle, and curX does not move for it.
        if (flexTotal > 0 && widgets::isDialogType(child->type)) {
            renderWidgetNode(child, frame.x, frame.y, frame.width, frame.height);
            continue;
        }
        llvm::Value* childY = nullptr;
        llvm::Value* height = rowChildHeight(*child, frame, settings.pair, childY);
        float factor = widgets::flexFactorOf(*child);
        RowWidth slot = rowChildWidth(*child, frame);
        // With 200 free and factors 1 and 3 the widths are 50 and 150.
        if (flexTotal > 0 && factor > 0) slot.width = builder.CreateFMul(free, constant(factor / flexTotal));
        renderWidgetNode(child, curX, childY, slot.width, height, slot.shareGiven);
        llvm::Value* width = slot.width;
        // Uses the slot's final width, after any flex share has replaced it, plus the spread gap
        // or else the plain spacing.
        curX = builder.CreateFAdd(curX, builder.CreateFAdd(width, gap ? gap : constant(s)));
    }
}
