// The drop-down draws nothing of its own: its children hang below its
// rectangle as a menu, right-aligned by default. A right-aligned menu
// wider than the space to its left still starts 8 pixels from the edge.

#include "codegen/llvm_generator.h"
#include "codegen/widgets/property_readers.h"
#include "codegen/widgets/widget_properties.h"

namespace {

// Places a node's children as a menu under the node's own rectangle. The alignment word is settled
// at compile time, while each child's x is emitted from its measured width, so children of
// different widths line up on the chosen side. The two menu sizes go into the measuring step,
// whose results the placing step hands back one at a time.
constexpr float MENU_WIDTH = 320.0f;
constexpr float MENU_HEIGHT = 400.0f;
constexpr float LEFT_LIMIT = 8.0f;

// The first key present decides, the style_ one ahead of the plain one, even if its text is no
// known word; such a word leaves the menu at the left edge of the rectangle.
std::string menuAlignment(const WidgetNode& node) {
    for (const char* key : {"style_சீரமைப்பு", "சீரமைப்பு"})
        if (widgets::hasProperty(node, key)) return widgets::expressionText(widgets::propertyValue(node, key));
    return "வலது";
}

}  // namespace

void LLVMGenerator::renderDropdownWidget(const WidgetFrame& frame) {
    const WidgetNode& node = frame.node;
    auto constant = [&](float value) { return llvm::ConstantFP::get(builder.getFloatTy(), value); };
    float gap = widgets::firstPresentDecimal(node, {"இடைவெளி", "style_இடைவெளி"}, 8.0f);
    std::string align = menuAlignment(node);
    bool right = align == "வலது" || align == "right" || align == "Right";
    bool centre = align == "மையம்" || align == "center" || align == "Center";
    llvm::Value* menuY = builder.CreateFAdd(frame.y, builder.CreateFAdd(frame.height, constant(gap)), "menu_y");
    std::vector<MeasuredChild> children = measureChildren(node, MENU_WIDTH, MENU_HEIGHT, nullptr);
    placeMeasuredChildren(children, [&](const MeasuredChild& child) {
        llvm::Value* x = frame.x;
        if (right) {
            x = builder.CreateFSub(builder.CreateFAdd(frame.x, frame.width), child.width);
            // A rectangle at x 100 and 50 wide with a 320 wide child gives 150 - 320 = -170, which
            // becomes 8.
            x = builder.CreateSelect(builder.CreateFCmpOLT(x, constant(LEFT_LIMIT)), constant(LEFT_LIMIT), x);
        } else if (centre) {
            x = builder.CreateFAdd(frame.x, builder.CreateFMul(builder.CreateFSub(frame.width, child.width),
                                                               constant(0.5f)));
        }
        renderWidgetNode(child.widget, x, menuY, child.width, child.height);
    });
}
