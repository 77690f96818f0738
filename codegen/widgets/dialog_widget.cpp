// The dialog: the screen dimmed, and a panel of fixed size centred on it
// whatever rectangle the parent gave. Whether it shows at all is its named
// state's business, decided by the frame before it is drawn.

#include "codegen/llvm_generator.h"
#include "codegen/widgets/property_readers.h"
#include "codegen/widgets/widget_properties.h"

namespace {

// Draws a modal panel over the whole screen. The style starts from the defaults here, takes the
// dialog's own properties and then those of its style block children, each reading overwriting
// just what it finds. The drawing is emitted back to front: the backdrop, the panel's box, then
// the remaining children, which are each given the panel's full rectangle. The runtime's regions
// stay suspended from before the backdrop until after the last child.
struct DialogStyle {
    float width = 440.0f;
    float height = 500.0f;
    float radius = 16.0f;
    std::string background = "#FFFFFF";
    std::string border;
    float borderWidth = 0.0f;
};

bool isDialogStyleBlock(const WidgetNode& node) { return node.type == "எச்சரிக்கை_பாணி"; }

// Each key read by itself, the plain one first, so a style block's key wins.
void readDialogStyle(DialogStyle& style, const WidgetNode& node) {
    for (const char* key : {"அகலம்", "style_அகலம்"})
        if (auto value = widgets::decimalProperty(node, key)) style.width = *value;
    for (const char* key : {"உயரம்", "style_உயரம்"})
        if (auto value = widgets::decimalProperty(node, key)) style.height = *value;
    for (const char* key : {"வளைவு", "style_வளைவு"})
        if (auto value = widgets::numberProperty(node, key)) style.radius = *value;
    // An empty result keeps the colour already set, so the white default stays when neither key
    // yields a text.
    for (const char* key : {"பின்னணி", "style_பின்னணி"})
        if (std::string text = widgets::colourText(widgets::propertyValue(node, key)); !text.empty())
            style.background = text;
    for (const char* key : {"கரை_நிறம்", "style_கரை_நிறம்"})
        if (std::string text = widgets::colourText(widgets::propertyValue(node, key)); !text.empty())
            style.border = text;
    for (const char* key : {"கரை_அளவு", "style_கரை_அளவு"})
        if (auto value = widgets::numberProperty(node, key)) style.borderWidth = *value;
}

}  // namespace

void LLVMGenerator::renderDialogWidget(const WidgetFrame& frame) {
    const WidgetNode& node = frame.node;
    auto constant = [&](float value) { return llvm::ConstantFP::get(builder.getFloatTy(), value); };
    DialogStyle style;
    readDialogStyle(style, node);
    // Blocks are read after the dialog itself, so even a block's plain key overrides a style_ key
    // on the dialog, and a later block overrides an earlier one.
    for (const auto& child : node.children)
        if (auto* block = dynamic_cast<const WidgetNode*>(child.get()); block && isDialogStyleBlock(*block))
            readDialogStyle(style, *block);

    llvm::Value* screenWidth = builder.CreateCall(webRuntime("zelvo_get_screen_width"), {}, "modal_scr_w");
    llvm::Value* screenHeight = builder.CreateCall(webRuntime("zelvo_get_screen_height"), {}, "modal_scr_h");
    llvm::Value* half = constant(0.5f);
    // The screen size is known in the frame alone, so centring is emitted as arithmetic: a 440
    // wide panel on a 1000 wide screen starts at 280.
    llvm::Value* panelX = builder.CreateFMul(builder.CreateFSub(screenWidth, constant(style.width)), half);
    llvm::Value* panelY = builder.CreateFMul(builder.CreateFSub(screenHeight, constant(style.height)), half);
    // Keep this value for the resume call at the end, which takes it back; an early return between
    // the two would leave the regions suspended.
    llvm::Value* regions = builder.CreateCall(webRuntime("zelvo_ui_regions_suspend"), {}, "modal_regions");
    llvm::Value* dim = builder.CreateGlobalString("rgba(0, 0, 0, 0.65)", "modal_backdrop", 0, module.get());
    builder.CreateCall(webRuntime("zelvo_draw_modal_backdrop"), {screenWidth, screenHeight, dim});
    llvm::Value* width = constant(style.width);
    llvm::Value* height = constant(style.height);
    emitDrawBox(panelX, panelY, width, height, style.radius, style.background, style.border, style.borderWidth);
    for (const auto& child : node.children) {
        auto* widget = dynamic_cast<const WidgetNode*>(child.get());
        // Style blocks have been read already, so they are not drawn as children.
        if (widget && isDialogStyleBlock(*widget)) continue;
        renderChildOrStatement(child.get(), panelX, panelY, width, height);
    }
    builder.CreateCall(webRuntime("zelvo_ui_regions_resume"), {regions});
}
