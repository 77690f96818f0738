// The frame every widget is drawn in: its number, the screen size for a
// missing width or height, the gate by named state, the scroll anchor, the
// dispatch to its kind, and the block where its parent goes on.

#include "codegen/llvm_generator.h"
#include "codegen/widgets/measurement.h"
#include "codegen/widgets/property_readers.h"
#include "codegen/widgets/widget_properties.h"

namespace {

// Listed by precedence.
const char* const VIEW_NAME_KEYS[] = {"காட்சி_பெயர்", "style_காட்சி_பெயர்", "காட்சி", "காட்சி_நிலை", "தெரிவு_நிலை"};
const char* const ANCHOR_KEYS[] = {"அடையாளம்", "style_அடையாளம்", "பெயர்"};

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Dialogs and drop-downs stay hidden until the program shows them; so do
// widgets named as modals, drop-downs or later review steps.
int defaultVisibility(const std::string& type, const std::string& viewName) {
    int visible = 1;
    if (type == "Dropdown" || type == "MenuAnchor" || type == "கீழிறங்கி" || type == "எச்சரிக்கை")
        visible = 0;
    else if (contains(viewName, "modal") || contains(viewName, "drop"))
        visible = 0;
    // Tested apart from the chain above, so it applies to every widget type. Only the exact name
    // "review_1" is exempt: "review_2" and "step_review_1" both start hidden.
    if (contains(viewName, "review_") && viewName != "review_1") visible = 0;
    return visible;
}

// The widget's visibility key: the first key present decides, even empty.
std::string viewNameOf(const WidgetNode& node) {
    for (const char* key : VIEW_NAME_KEYS)
        if (widgets::hasProperty(node, key)) return widgets::expressionText(widgets::propertyValue(node, key));
    return "";
}

// Only a string literal makes an anchor. Unlike viewNameOf, a variable or member gives "", and so
// does a first key with another kind of value, even if a later key holds a string.
std::string anchorNameOf(const WidgetNode& node) {
    for (const char* key : ANCHOR_KEYS)
        if (widgets::hasProperty(node, key)) {
            auto* name = dynamic_cast<const StringLiteral*>(widgets::propertyValue(node, key));
            return name ? name->text() : "";
        }
    return "";
}

// Step 1 of the dispatch: the dedicated names, found by byte length first.
// Two names share 27 bytes, so every name of the length is compared.
struct DedicatedKind {
    const char* name;
    LLVMGenerator::WidgetRenderer renderer;  // null: not drawn yet
};

// Searched before the padding check and the table below, so a name listed here takes precedence
// over both.
const DedicatedKind DEDICATED_KINDS[] = {
    {"உரை", &LLVMGenerator::renderTextWidget},
    {"பெட்டி", &LLVMGenerator::renderBoxWidget},
    {"உள்_இவெ", &LLVMGenerator::renderPaddingWidget},
    {"பொத்தான்", &LLVMGenerator::renderButtonWidget},
    {"நெடுவரிசை", &LLVMGenerator::renderColumnWidget},
    {"கிடைவரிசை", &LLVMGenerator::renderRowWidget},
    {"உரைபொத்தான்", &LLVMGenerator::renderTextButton},
};

// Step 2: the other kinds in their fixed order (after the padding widget's
// dynamic type).
struct NamedKind {
    std::vector<const char*> names;
    LLVMGenerator::WidgetRenderer renderer;
};

// Names are compared exactly, and the first match ends the search.
const NamedKind NAMED_KINDS[] = {
    {{"மடிப்பு"}, &LLVMGenerator::renderWrapWidget},
    {{"பட்டியல்_காட்சி", "சுழலி", "சுழல்_காட்சி", "கேரோசல்", "Carousel"}, &LLVMGenerator::renderListWidget},
    {{"கட்டம்_காட்சி"}, &LLVMGenerator::renderGridWidget},
    {{"படம்", "Image"}, &LLVMGenerator::renderImageWidget},
    {{"வட்டபடம்", "CircleAvatar"}, &LLVMGenerator::renderAvatarWidget},
    {{"அடுக்கி", "Stack"}, &LLVMGenerator::renderStackWidget},
    {{"எச்சரிக்கை", "AlertDialog", "Dialog"}, &LLVMGenerator::renderDialogWidget},
    {{"உரைபெட்டி", "TextField", "TextBox"}, &LLVMGenerator::renderTextFieldWidget},
    {{"கீழிறங்கி", "Dropdown", "MenuAnchor"}, &LLVMGenerator::renderDropdownWidget},
    {{"உருளும்பட்டை", "Scrollbar", "SingleChildScrollView"}, &LLVMGenerator::renderScrollViewWidget},
    {{"விரிவாக்கம்", "நெகிழ்வு"}, &LLVMGenerator::renderFlexWrapper},
};

}  // namespace

float LLVMGenerator::calculateWidgetWidth(const Statement* statement) { return widgets::measureWidth(statement); }

float LLVMGenerator::calculateWidgetHeight(const Statement* statement) { return widgets::measureHeight(statement); }

// Coordinates may arrive as integers or doubles, while layout arithmetic is done in float.
// Integers are converted as signed, and other types pass through unchanged.
llvm::Value* LLVMGenerator::asFloat(llvm::Value* value) {
    llvm::Type* floatTy = builder.getFloatTy();
    if (value->getType()->isIntegerTy()) return builder.CreateSIToFP(value, floatTy);
    if (value->getType()->isDoubleTy()) return builder.CreateFPTrunc(value, floatTy);
    return value;
}

// Tries the dedicated names, then the padding node's dynamic type, then the named kinds. Null
// means the widget draws nothing, which renderWidgetNode accepts.
LLVMGenerator::WidgetRenderer LLVMGenerator::widgetRendererFor(const WidgetNode& node) {
    for (const DedicatedKind& kind : DEDICATED_KINDS)
        if (node.type.size() == std::char_traits<char>::length(kind.name) && node.type == kind.name)
            return kind.renderer;
    // Catches padding nodes by class, whatever their type name says, unless a dedicated name
    // matched first.
    if (dynamic_cast<const PaddingNode*>(&node)) return &LLVMGenerator::renderPaddingWidget;
    for (const NamedKind& kind : NAMED_KINDS)
        for (const char* name : kind.names)
            if (node.type == name) return kind.renderer;
    return nullptr;
}

// Emits one widget at the builder's position and leaves the builder where its parent can go on. A
// null width or height stands for the screen's size; x and y must not be null, because asFloat
// reads their type.
void LLVMGenerator::renderWidgetNode(const WidgetNode* node, llvm::Value* x, llvm::Value* y, llvm::Value* width,
                                     llvm::Value* height, bool shareGiven) {
    if (!node) return;
    // Taken before the visibility gate, so a widget has its number whether or not it is shown at
    // run time.
    int number = ++widgetCounter;
    // Has to be recorded before the null width is replaced below, or renderers could not tell a
    // given width from the screen's.
    bool widthGiven = width != nullptr;
    x = asFloat(x);
    y = asFloat(y);
    if (!width) width = builder.CreateCall(webRuntime("zelvo_get_screen_width"), {}, "scr_w");
    if (!height) height = builder.CreateCall(webRuntime("zelvo_get_screen_height"), {}, "scr_h");

    llvm::BasicBlock* skip = nullptr;
    std::string viewName = viewNameOf(*node);
    // Without a view name no gate is emitted and the widget is drawn unconditionally.
    if (!viewName.empty()) {
        llvm::Value* key = builder.CreateGlobalString(viewName, "vis_key_" + viewName, 0, module.get());
        int fallback = defaultVisibility(node->type, viewName);
        // The fallback is fixed at compile time and passed along with the key; the answer itself
        // is read each time the emitted code runs.
        llvm::Value* state =
            builder.CreateCall(webRuntime("zelvo_ui_get_named_state"), {key, builder.getInt32(fallback)});
        llvm::Value* visible = builder.CreateICmpNE(state, builder.getInt32(0), "is_visible");
        llvm::Function* function = builder.GetInsertBlock()->getParent();
        auto* shown = llvm::BasicBlock::Create(context, "widget_visible", function);
        // Also serves as the join block: the hidden path jumps straight to it and the shown path
        // reaches it after drawing.
        skip = llvm::BasicBlock::Create(context, "widget_skip", function);
        builder.CreateCondBr(visible, shown, skip);
        builder.SetInsertPoint(shown);
    }
    // Emitted inside the visible block, so a hidden widget does not register its anchor in that
    // pass. The position passed on is the top edge, already converted to float.
    std::string anchor = anchorNameOf(*node);
    if (!anchor.empty()) {
        llvm::Value* name = builder.CreateGlobalString(anchor, "anchor_" + anchor, 0, module.get());
        builder.CreateCall(webRuntime("zelvo_register_anchor"), {name, y});
    }

    // The renderer is a member function pointer, called with a frame that carries the final float
    // position, the size and both flags.
    if (WidgetRenderer renderer = widgetRendererFor(*node))
        (this->*renderer)(WidgetFrame{*node, x, y, width, height, number, widthGiven, shareGiven});

    // Without a gate the builder stays wherever the renderer left it, which may be a different
    // block from the one it started in.
    if (!skip) return;
    // The renderer may have ended its block; a branch is added only when there is no terminator
    // yet.
    if (blockIsOpen()) builder.CreateBr(skip);
    builder.SetInsertPoint(skip);
}

// When the parent has already applied the percentage, the width is the share itself. Applying it
// again would turn 50% of 400 from 200 into 100.
llvm::Value* LLVMGenerator::WidgetFrame::percentWidth(llvm::IRBuilder<>& builder, float percent) const {
    if (shareGiven) return width;
    return builder.CreateFMul(width, llvm::ConstantFP::get(builder.getFloatTy(), percent / 100.0f));
}

// Draws a widget that has no parent rectangle: missing coordinates become 0, and the null size
// makes renderWidgetNode ask for the screen's.
void LLVMGenerator::visitWidgetNode(const WidgetNode* node, llvm::Value* x, llvm::Value* y) {
    if (!node) return;
    llvm::Value* zero = llvm::ConstantFP::get(builder.getFloatTy(), 0.0);
    renderWidgetNode(node, x ? x : zero, y ? y : zero, nullptr, nullptr);
}

// Gives every child widget the same rectangle, with no advance between them, so later children are
// drawn after earlier ones in the same place. Other statements are emitted in tree order among
// them.
void LLVMGenerator::renderChildrenIn(const WidgetNode& node, llvm::Value* x, llvm::Value* y, llvm::Value* width,
                                     llvm::Value* height) {
    for (const auto& child : node.children) {
        if (auto* widget = dynamic_cast<const WidgetNode*>(child.get()))
            renderWidgetNode(widget, x, y, width, height);
        else
            visitStatement(child.get());
    }
}

// Expanded and flexible widgets draw nothing of their own: their children
// take the wrapper's rectangle.
void LLVMGenerator::renderFlexWrapper(const WidgetFrame& frame) {
    renderChildrenIn(frame.node, frame.x, frame.y, frame.width, frame.height);
}
