// Columns and rows with children shown by named state: the size of the
// shown children is worked out every frame, a hidden child is not drawn and
// leaves no gap.

#include <map>

#include "codegen/llvm_generator.h"
#include "codegen/widgets/line_layout.h"
#include "codegen/widgets/measurement.h"

namespace {

// Substring test: the part may stand anywhere in the name, so "my_modal_2" contains "modal".
bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Fallback handed to the runtime for a named child. In a column "review_2" gives 0 and "review_1"
// gives 1; in a row the review names are not looked at, so both give 1.
int namedDefault(const WidgetNode& child, const std::string& name, bool isRow) {
    if (child.type == "எச்சரிக்கை" || contains(name, "modal")) return 0;
    if (!isRow && contains(name, "review_") && name != "review_1") return 0;
    return 1;
}

// The first pass: the run-time total of the shown children's main-axis
// sizes with the spacing between them, and each named child's shown flag.
struct ShownTotals {
    // Float value computed in the emitted code, not a compile-time number.
    llvm::Value* total;
    // A child without a view name has no entry, and both renderers take a missing entry as "always
    // shown". The flags are emitted once here and reused when placing, so measuring and drawing
    // agree within a frame.
    std::map<const WidgetNode*, llvm::Value*> shown;
};

// Emits straight-line code that adds up sizes and counts shown children, using selects instead of
// branches. Everything stays in the current block, so the total and the flags can be used in the
// blocks the renderers open later.
ShownTotals shownTotals(LLVMGenerator& g, const LLVMGenerator::WidgetFrame& frame, float spacing, bool isRow) {
    const WidgetNode& node = frame.node;
    llvm::IRBuilder<>& b = g.builder;
    auto constant = [&](float value) { return llvm::ConstantFP::get(b.getFloatTy(), value); };
    ShownTotals totals{constant(0), {}};
    llvm::Value* count = constant(0);
    for (const auto& entry : node.children) {
        auto* child = dynamic_cast<const WidgetNode*>(entry.get());
        if (!child) continue;
        // A row measures with rowChildWidth, the same method that later gives the slot its width,
        // so the total matches what is placed.
        llvm::Value* size = isRow ? g.rowChildWidth(*child, frame).width : constant(widgets::measureHeight(child));
        // In a column a live text has its height worked out at run time, and that replaces the
        // static estimate.
        if (!isRow)
            if (auto live = g.liveSizeOf(*child, frame.width)) size = live->height;
        std::string name = widgets::childViewName(*child);
        // An unnamed child counts unconditionally and needs no runtime query.
        if (name.empty()) {
            totals.total = b.CreateFAdd(totals.total, size);
            count = b.CreateFAdd(count, constant(1));
            continue;
        }
        llvm::Value* key = b.CreateGlobalString(name, "vis_chk_" + name, 0, g.module.get());
        // The runtime gets the key and the default state; any answer other than 0 counts as shown.
        llvm::Value* state = b.CreateCall(g.webRuntime("zelvo_ui_get_named_state"),
                                          {key, b.getInt32(namedDefault(*child, name, isRow))});
        llvm::Value* shown = b.CreateICmpNE(state, b.getInt32(0), "is_vis_" + name);
        totals.shown[child] = shown;
        // A hidden child adds 0 to the total and, below, 0 to the count, so neither its size nor
        // its gap is reserved.
        totals.total = b.CreateFAdd(totals.total, b.CreateSelect(shown, size, constant(0)));
        count = b.CreateFAdd(count, b.CreateSelect(shown, constant(1), constant(0)));
    }
    // With three shown children and a spacing of 8 the gaps are (3 - 1) * 8 = 16. With none shown
    // the product is (0 - 1) * 8 = -8, which the select below replaces by 0.
    llvm::Value* gaps = b.CreateFMul(b.CreateFSub(count, constant(1)), constant(spacing));
    totals.total = b.CreateFAdd(totals.total, b.CreateSelect(b.CreateFCmpOGT(count, constant(1)), gaps, constant(0)));
    return totals;
}

}  // namespace

// Works in two passes: shownTotals measures first, because alignment and scrolling need the whole
// height before the first child is placed. The second pass then walks the same children and moves
// curY down at run time.
void LLVMGenerator::renderNamedColumn(const WidgetFrame& frame, const widgets::LineSettings& settings,
                                      bool scrollable) {
    auto constant = [&](float value) { return llvm::ConstantFP::get(builder.getFloatTy(), value); };
    ShownTotals totals = shownTotals(*this, frame, settings.spacing, false);
    llvm::Value* curY = frame.y;
    // When ay is -1 the children start at the frame's top. Otherwise the height left beside the
    // total goes through atLeastZero and is scaled before it is added.
    if (settings.pair.ay != -1)
        curY = builder.CreateFAdd(
            frame.y, builder.CreateFMul(atLeastZero(builder.CreateFSub(frame.height, totals.total)),
                                        constant(settings.pair.ky())));
    // Has to come before any child is placed, since the returned offset shifts them all;
    // endColumnScroll closes the pair after the last child with the same total.
    if (scrollable) curY = builder.CreateFSub(curY, beginColumnScroll(frame, totals.total));
    for (const auto& entry : frame.node.children) {
        const WidgetNode* child = columnChildToPlace(entry.get(), frame);
        if (!child) continue;
        ColumnSlot slot = columnSlot(*child, frame, settings.pair);
        // Emitted before the branch below, because the merge block uses the step even when the
        // child was skipped.
        llvm::Value* step = builder.CreateFAdd(slot.extent, constant(settings.spacing));
        auto shown = totals.shown.find(child);
        if (shown == totals.shown.end()) {
            renderWidgetNode(child, slot.x, curY, slot.width, slot.height, slot.shareGiven);
            curY = builder.CreateFAdd(curY, step);
            continue;
        }
        // Asked anew for each child: drawing the previous one may have left the builder in another
        // block.
        llvm::Function* function = builder.GetInsertBlock()->getParent();
        auto* then = llvm::BasicBlock::Create(context, "col_ch_then", function);
        auto* merge = llvm::BasicBlock::Create(context, "col_ch_merge", function);
        builder.CreateCondBr(shown->second, then, merge);
        builder.SetInsertPoint(then);
        renderWidgetNode(child, slot.x, curY, slot.width, slot.height, slot.shareGiven);
        // The child's own code may already have ended its block, and a block may have only one
        // terminator.
        if (blockIsOpen()) builder.CreateBr(merge);
        builder.SetInsertPoint(merge);
        // The flag and the step both come from before the branch, so a select is enough here and
        // no phi is needed.
        curY = builder.CreateFAdd(curY, builder.CreateSelect(shown->second, step, constant(0)));
    }
    if (scrollable) endColumnScroll(frame, totals.total);
}

// The row counterpart of renderNamedColumn: measure the shown children, find the start, then place
// them while curX advances at run time. renderRowWidget comes here when a child has a view name
// and the flex factors add up to nothing.
void LLVMGenerator::renderNamedRow(const WidgetFrame& frame, const widgets::LineSettings& settings) {
    auto constant = [&](float value) { return llvm::ConstantFP::get(builder.getFloatTy(), value); };
    ShownTotals totals = shownTotals(*this, frame, settings.spacing, true);
    llvm::Value* curX = frame.x;
    if (settings.pair.ax != -1 && !settings.distribute)
        curX = builder.CreateFAdd(
            frame.x, builder.CreateFMul(atLeastZero(builder.CreateFSub(frame.width, totals.total)),
                                        constant(settings.pair.kx())));
    for (const auto& entry : frame.node.children) {
        auto* child = dynamic_cast<const WidgetNode*>(entry.get());
        // Statements that are not widgets are emitted at their place in the order and take no
        // width.
        if (!child) {
            visitStatement(entry.get());
            continue;
        }
        llvm::Value* childY = nullptr;
        // Returns the height and sets childY as well, so it has to run before the child is drawn.
        llvm::Value* height = rowChildHeight(*child, frame, settings.pair, childY);
        RowWidth slot = rowChildWidth(*child, frame);
        // As in the column, the slot and step are emitted before the branch so that the merge
        // block can use them.
        llvm::Value* step = builder.CreateFAdd(slot.width, constant(settings.spacing));
        auto shown = totals.shown.find(child);
        if (shown == totals.shown.end()) {
            renderWidgetNode(child, curX, childY, slot.width, height, slot.shareGiven);
            curX = builder.CreateFAdd(curX, step);
            continue;
        }
        llvm::Function* function = builder.GetInsertBlock()->getParent();
        auto* then = llvm::BasicBlock::Create(context, "row_ch_then", function);
        auto* merge = llvm::BasicBlock::Create(context, "row_ch_merge", function);
        builder.CreateCondBr(shown->second, then, merge);
        builder.SetInsertPoint(then);
        renderWidgetNode(child, curX, childY, slot.width, height, slot.shareGiven);
        if (blockIsOpen()) builder.CreateBr(merge);
        builder.SetInsertPoint(merge);
        // With a spacing of 8, a shown child 100 wide at 0 moves curX to 108. If it is hidden,
        // curX stays at 0 and the next child takes its position.
        curX = builder.CreateFAdd(curX, builder.CreateSelect(shown->second, step, constant(0)));
    }
}
