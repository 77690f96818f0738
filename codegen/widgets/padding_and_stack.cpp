// Two kinds that draw nothing of their own: the padding insets its
// children's rectangle; the stack draws its children over one another.

#include "codegen/llvm_generator.h"
#include "codegen/widgets/measurement.h"

void LLVMGenerator::renderPaddingWidget(const WidgetFrame& frame) {
    float left, top, right, bottom;
    widgets::extractPaddingValuesHelper(&frame.node, left, top, right, bottom);
    auto constant = [&](float value) { return llvm::ConstantFP::get(builder.getFloatTy(), value); };
    llvm::Value* x = builder.CreateFAdd(frame.x, constant(left));
    llvm::Value* y = builder.CreateFAdd(frame.y, constant(top));
    llvm::Value* w = builder.CreateFSub(frame.width, constant(left + right));
    llvm::Value* h = builder.CreateFSub(frame.height, constant(top + bottom));
    renderChildrenIn(frame.node, x, y, w, h);
}

void LLVMGenerator::renderStackWidget(const WidgetFrame& frame) {
    renderChildrenIn(frame.node, frame.x, frame.y, frame.width, frame.height);
}
