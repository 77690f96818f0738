// The grid: children in equal columns, row by row. The cell width divides
// the width the parent gives, so it is worked out in the frame, as are rows
// tall enough for live texts; a grid given a height scrolls in a region of
// the runtime like a vertical list.

#include <algorithm>

#include "codegen/llvm_generator.h"
#include "codegen/widgets/layout_defaults.h"
#include "codegen/widgets/list_id.h"
#include "codegen/widgets/measurement.h"
#include "codegen/widgets/widget_properties.h"

namespace {

// Lays children into cells of equal size, filling a row before starting the next. Column count,
// gaps and padding are compile-time numbers; the cell width is emitted from the width available in
// the frame, and the cell height follows from a fixed value, a ratio or the tallest child, in that
// order. From these come the content height, which the scrolling region needs before any cell is
// drawn, and the steps from cell to cell. When the grid has a height of its own, the begin call
// supplies the offset that shifts the rows and the end call closes the region after the last cell.
const widgets::KeyChain GRID_WIDTH_KEYS = {"அகலம்", "style_அகலம்", "width"};
const widgets::KeyChain GRID_HEIGHT_KEYS = {"உயரம்", "style_உயரம்", "height"};

// Gives 0 when there is no widget child or none has a static height; the caller then falls back to
// the default cell height.
float tallestWidgetChild(const WidgetNode& node) {
    float tallest = 0.0f;
    for (const auto& child : node.children)
        if (auto* widget = dynamic_cast<const WidgetNode*>(child.get()))
            tallest = std::max(tallest, widgets::measureHeight(widget));
    return tallest;
}

}  // namespace

// Rows are as tall as the tallest cell: a live text's lines at the cell's
// width count too.
llvm::Value* LLVMGenerator::tallestLiveCell(const WidgetNode& node, llvm::Value* cellWidth, llvm::Value* tallest) {
    // Grows a chain of selects from the starting height, one for each live text. Starting at 120,
    // live heights of 90 and 150 end at 150. The result depends on cellWidth, so that must be
    // worked out first.
    for (const auto& child : node.children)
        if (auto* widget = dynamic_cast<const WidgetNode*>(child.get()))
            if (std::optional<LiveText> live = liveSizeOf(*widget, cellWidth))
                tallest = builder.CreateSelect(builder.CreateFCmpOGT(live->height, tallest), live->height, tallest);
    return tallest;
}

void LLVMGenerator::renderGridWidget(const WidgetFrame& frame) {
    const WidgetNode& node = frame.node;
    const widgets::LayoutDefaults& d = widgets::LAYOUT;
    auto constant = [&](float value) { return llvm::ConstantFP::get(builder.getFloatTy(), value); };
    float givenWidth = widgets::firstPresentNumber(node, GRID_WIDTH_KEYS, 0.0f);
    float scrollHeight = widgets::firstPresentNumber(node, GRID_HEIGHT_KEYS, 0.0f);
    int columns = widgets::gridColumns(node);
    float columnGap = widgets::firstPresentNumber(node, widgets::GRID_COLUMN_GAP_KEYS, d.gridGap);
    float rowGap = widgets::firstPresentNumber(node, widgets::GRID_ROW_GAP_KEYS, d.gridGap);
    float pad = widgets::firstPresentNumber(node, widgets::GRID_PADDING_KEYS, 0.0f);
    float ratio = widgets::firstPresentNumber(node, widgets::GRID_RATIO_KEYS, 0.0f);
    float fixedCell = widgets::firstPresentNumber(node, widgets::GRID_CELL_HEIGHT_KEYS, 0.0f);

    llvm::Value* width = givenWidth > 0 ? constant(givenWidth) : frame.width;
    llvm::Value* inner = pad > 0 ? builder.CreateFSub(width, constant(2 * pad)) : width;
    float columnGaps = static_cast<float>(columns - 1) * columnGap;
    // One gap fewer than there are columns. A 400 wide grid with padding 10, three columns and a
    // gap of 10 leaves 400 - 20 - 20 = 360, so each cell is 120 wide. The column count is at least
    // 1, which keeps the division below from dividing by zero.
    if (columns >= 2 && columnGaps > 0) inner = builder.CreateFSub(inner, constant(columnGaps));
    llvm::Value* cellWidth = builder.CreateFDiv(inner, constant(static_cast<float>(columns)), "grid_cell_w");

    // Counts plain statements and null entries as well as widgets, because the loop below places
    // by index and those entries use up cells too.
    int count = static_cast<int>(node.children.size());
    // Rounds up, so a part-filled last row counts in full: 5 children in 2 columns give (1 + 5) /
    // 2 = 3 rows.
    int rows = count > 0 ? (columns - 1 + count) / columns : 0;
    float estimate = 0.0f;
    llvm::Value* cellHeight = nullptr;
    // A fixed cell height wins over a ratio, and live texts are not measured for either.
    if (fixedCell > 0) {
        estimate = fixedCell;
        cellHeight = constant(fixedCell);
    } else {
        float tallest = tallestWidgetChild(node);
        estimate = tallest > 0 ? tallest : d.gridCellHeight;
        if (ratio > 0) {
            cellHeight = builder.CreateFDiv(cellWidth, constant(ratio), "grid_cell_h");
            estimate = d.gridCellWidth / ratio;
        } else {
            cellHeight = tallestLiveCell(node, cellWidth, constant(estimate));
        }
    }
    // The content is as tall as the rows the cells make in this frame.
    float gapsAndPadding = 2 * pad + (rows >= 2 ? static_cast<float>(rows - 1) * rowGap : 0.0f);
    llvm::Value* content = builder.CreateFAdd(constant(gapsAndPadding),
                                              builder.CreateFMul(constant(static_cast<float>(rows)), cellHeight));
    if (ratio > 0) content = constant(gapsAndPadding + static_cast<float>(rows) * estimate);

    llvm::Value* id = builder.getInt32(widgets::listIdOf(node));
    llvm::Value* startX = pad > 0 ? builder.CreateFAdd(frame.x, constant(pad)) : frame.x;
    llvm::Value* startY = pad > 0 ? builder.CreateFAdd(frame.y, constant(pad)) : frame.y;
    if (scrollHeight > 0) {
        llvm::Value* offset = builder.CreateCall(webRuntime("zelvo_ui_listview_begin"),
                                                 {id, frame.x, frame.y, width, constant(scrollHeight), content},
                                                 "grid_offset");
        // Moving the start is enough to scroll the grid, since each cell's y is built from startY.
        startY = builder.CreateFSub(startY, offset);
    }
    // A step is a cell plus the gap after it, so 120 wide cells with a gap of 10 start 130 apart.
    llvm::Value* stepX = builder.CreateFAdd(cellWidth, constant(columnGap));
    llvm::Value* stepY = builder.CreateFAdd(cellHeight, constant(rowGap));
    for (int i = 0; i < count; ++i) {
        const Statement* child = node.children[i].get();
        if (!child) continue;  // still uses up its cell
        auto* widget = dynamic_cast<const WidgetNode*>(child);
        if (!widget) {
            visitStatement(child);
            continue;
        }
        // Index 4 in three columns lands in column 1 of row 1, both counted from 0.
        float column = static_cast<float>(i % columns), row = static_cast<float>(i / columns);
        llvm::Value* cellX = builder.CreateFAdd(startX, builder.CreateFMul(constant(column), stepX));
        llvm::Value* cellY = builder.CreateFAdd(startY, builder.CreateFMul(constant(row), stepY));
        renderWidgetNode(widget, cellX, cellY, cellWidth, cellHeight);
    }
    // Takes the same id, rectangle and content as the begin call, and must stay under the same
    // condition so that the two calls pair up.
    if (scrollHeight > 0)
        builder.CreateCall(webRuntime("zelvo_ui_listview_end"),
                           {id, frame.x, frame.y, width, constant(scrollHeight), content});
}
