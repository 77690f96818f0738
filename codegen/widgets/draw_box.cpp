// A box whose style is known at compile time: the dialog's panel and the
// text field's frame.

#include "codegen/llvm_generator.h"

void LLVMGenerator::emitDrawBox(llvm::Value* x, llvm::Value* y, llvm::Value* width, llvm::Value* height,
                                float radius, const std::string& background, const std::string& border,
                                float borderWidth) {
    llvm::Value* fill = builder.CreateGlobalString(background, "box_bg", 0, module.get());
    llvm::Value* edge = builder.CreateGlobalString(border, "box_border", 0, module.get());
    auto constant = [&](float value) { return llvm::ConstantFP::get(builder.getFloatTy(), value); };
    builder.CreateCall(webRuntime("zelvo_draw_box"),
                       {x, y, width, height, constant(radius), fill, edge, constant(borderWidth)});
}
