// Pressable widgets: their handler, scroll target and link run once per
// click, when the runtime answers 2 for the widget's rectangle.

#include "codegen/llvm_generator.h"
#include "codegen/widgets/property_readers.h"
#include "codegen/widgets/widget_properties.h"

namespace {

// The press key comes before the click key, and its mere presence decides. With pressKeyOnly the
// click key is ignored.
const Expression* handlerOf(const WidgetNode& node, bool pressKeyOnly) {
    if (widgets::hasProperty(node, "அழுத்தினால்")) return widgets::propertyValue(node, "அழுத்தினால்");
    if (!pressKeyOnly && widgets::hasProperty(node, "கிளிக்")) return widgets::propertyValue(node, "கிளிக்");
    return nullptr;
}

}  // namespace

// A link key counts by presence, whatever its value. emitPressHandling uses the same test, so the
// two agree on which widgets react.
bool LLVMGenerator::isPressable(const WidgetNode& node, bool pressKeyOnly) {
    return handlerOf(node, pressKeyOnly) || !node.pressActions.empty() || widgets::hasLinkKey(node) ||
           widgets::hasProperty(node, "செல்க");
}

void LLVMGenerator::emitPressHandling(const WidgetNode& node, llvm::Value* x, llvm::Value* y, llvm::Value* width,
                                      llvm::Value* height, const std::string& prefix, bool pressKeyOnly,
                                      llvm::Value* state) {
    const Expression* handler = handlerOf(node, pressKeyOnly);
    const Expression* link = widgets::findLinkExpression(node);
    bool scrolls = widgets::hasProperty(node, "செல்க");
    bool hasLink = widgets::hasLinkKey(node);
    // Nothing is emitted for other widgets, not even the runtime query.
    if (!isPressable(node, pressKeyOnly)) return;

    // A caller that already has the button state passes it in, which saves a second query for the
    // same rectangle.
    if (!state) state = builder.CreateCall(webRuntime("zelvo_ui_button"), {x, y, width, height});
    llvm::Value* clicked = builder.CreateICmpEQ(state, builder.getInt32(2));
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* then = llvm::BasicBlock::Create(context, prefix + "_click_then", function);
    auto* merge = llvm::BasicBlock::Create(context, prefix + "_click_merge", function);
    builder.CreateCondBr(clicked, then, merge);
    builder.SetInsertPoint(then);
    // The order within a click is fixed: press actions, handler, scroll, then link.
    for (const auto& action : node.pressActions) visitStatement(action.get());
    // An action may have ended the current block, and the code that follows needs a block it can
    // be added to.
    ensureInsertableBlock();
    if (handler) visitExpression(handler);
    if (scrolls)
        builder.CreateCall(webRuntime("zelvo_scroll_to_anchor"),
                           {emitStringValue(widgets::propertyValue(node, "செல்க"), "")});
    if (hasLink)
        builder.CreateCall(webRuntime("zelvo_open_url"),
                           {emitStringValue(link, ""), builder.getInt32(widgets::opensInNewTab(node) ? 1 : 0)});
    // The click path joins the merge block only if its block still lacks a terminator; the code
    // after the widget goes on there.
    if (blockIsOpen()) builder.CreateBr(merge);
    builder.SetInsertPoint(merge);
}
