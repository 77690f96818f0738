// The wrap: children flow left to right into lines no wider than its limit.
// Every position is worked out here, with the same numbers measurement uses
// for the wrap's height; live texts are measured within the limit.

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

    // Constant sizes fold to constant positions; a live text's size moves
    // the children after it in the frame.
    llvm::Value* curX = constant(0);
    llvm::Value* curY = constant(0);
    llvm::Value* lineHeight = constant(0);
    std::vector<MeasuredChild> children =
        measureChildren(node, d.wrapChildWidth, d.wrapChildHeight, constant(limit));
    placeMeasuredChildren(children, [&](const MeasuredChild& child) {
        // A first child wider than the limit stays on its line.
        llvm::Value* breaks =
            builder.CreateAnd(builder.CreateFCmpOLT(constant(limit), builder.CreateFAdd(curX, child.width)),
                              builder.CreateFCmpOGT(curX, constant(0)));
        curY = builder.CreateSelect(breaks, builder.CreateFAdd(curY, builder.CreateFAdd(lineHeight, constant(lineGap))),
                                    curY);
        lineHeight = builder.CreateSelect(breaks, constant(0), lineHeight);
        curX = builder.CreateSelect(breaks, constant(0), curX);
        renderWidgetNode(child.widget, builder.CreateFAdd(frame.x, curX), builder.CreateFAdd(frame.y, curY),
                         child.width, child.height);
        lineHeight = builder.CreateSelect(builder.CreateFCmpOGT(child.height, lineHeight), child.height, lineHeight);
        curX = builder.CreateFAdd(curX, builder.CreateFAdd(child.width, constant(gap)));
    });
}
