// One child of a container placed in the rectangle its container worked out.

#include "codegen/llvm_generator.h"

void LLVMGenerator::renderChildOrStatement(const Statement* child, llvm::Value* x, llvm::Value* y,
                                           llvm::Value* width, llvm::Value* height) {
    if (!child) return;
    if (auto* widget = dynamic_cast<const WidgetNode*>(child))
        renderWidgetNode(widget, x, y, width, height);
    else
        visitStatement(child);
}
