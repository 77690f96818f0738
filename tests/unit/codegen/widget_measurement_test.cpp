// Static widget sizes: source snippets and the width and height they measure.

#include <gtest/gtest.h>

#include "codegen/llvm_generator.h"
#include "codegen/widgets/layout_defaults.h"
#include "codegen/widgets/measurement.h"
#include "widget_source.h"

namespace {

// The source is a borrowed pointer, so the text behind it must outlive the call to expectSizes.
struct SizeCase {
    const char* source;
    float width;
    float height;
};

// Each snippet is parsed afresh and measured both ways. The parsed source stays in a local because
// the measured node belongs to it, and the message names the snippet since the cases share these
// lines.
void expectSizes(const std::vector<SizeCase>& cases) {
    for (const SizeCase& c : cases) {
        WidgetSource parsed = widgetFrom(c.source);
        EXPECT_FLOAT_EQ(widgets::measureWidth(parsed.node.get()), c.width) << "width of " << c.source;
        EXPECT_FLOAT_EQ(widgets::measureHeight(parsed.node.get()), c.height) << "height of " << c.source;
    }
}

// Builds a node without the parser, for shapes that are easier to state directly, such as a text
// widget with no text.
std::unique_ptr<WidgetNode> widget(const std::string& type, PropertyMap properties = {}) {
    return std::make_unique<WidgetNode>(type, std::move(properties), StatementList{});
}

// The values are given as digits in text, as a number literal keeps them. If a key is repeated,
// the last value stays.
PropertyMap props(std::initializer_list<std::pair<const char*, const char*>> numbers) {
    PropertyMap map;
    for (const auto& [key, value] : numbers) map[key] = std::make_unique<NumberLiteral>(value);
    return map;
}

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

}  // namespace

// Width is size times 0.65 for each character, not each byte: "abc" at 16 gives 31.2, and one
// Tamil letter counts once. The line height is 1.4 times the size at 16 and 35 (22.4 and 49) but
// 1.15 times at 40, which gives 46.
TEST(WidgetMeasurement, TextWidthAndLineHeight) {
    expectSizes({
        {"உரை(\"abc\")", 16 * 0.65f * 3, 22.4f},
        {"உரை(\"\")", 0, 22.4f},
        {"உரை(\"அ\" உரைபாணி(அளவு: 40))", 40 * 0.65f, 46},
        {"உரை(\"அ\" உரைபாணி(அளவு: 35))", 35 * 0.65f, 49},
    });
    // A text that is not a literal counts ten characters.
    auto unnamed = widget("உரை");
    // Ten characters at 16 * 0.65 = 10.4 make 104.
    EXPECT_FLOAT_EQ(widgets::measureWidth(unnamed.get()), 104);
    EXPECT_FLOAT_EQ(widgets::measureHeight(unnamed.get()), 22.4f);
    // A text worked out in the frame has no static width (its parent
    // measures its value), not that of its fallback or of ten characters.
    expectSizes({
        {"உரை(நிலை_பெறு_சரம்(\"c\", \"0\"))", 0, 22.4f},
        {"உரை(சரம்(5))", 0, 22.4f},
    });
}

// Sixty letters at 10.4 are 624 wide and take two lines, while 56 letters, 582.4 wide, stay on
// one. The reported width is that of the unwrapped text. At size 100 even 2275 stays on one line
// of 115.
TEST(WidgetMeasurement, LongTextsWrapWrittenBreaksDoNot) {
    // The strings behind c_str() are temporaries that live until this whole call ends, which is
    // long enough for the cases to be read.
    expectSizes({
        {("உரை(\"" + repeated("a", 60) + "\")").c_str(), 16 * 0.65f * 60, 44.8f},
        {("உரை(\"" + repeated("a", 56) + "\")").c_str(), 16 * 0.65f * 56, 22.4f},
        {("உரை(\"" + repeated("a", 35) + "\" உரைபாணி(அளவு: 100))").c_str(), 100 * 0.65f * 35, 115},
    });
    PropertyMap lines;
    // Two written breaks make three lines, 3 * 22.4 = 67.2, although the text is far too short to
    // wrap.
    lines["உரை"] = std::make_unique<StringLiteral>("அ\nஆ\nஇ");
    auto text = widget("உரை", std::move(lines));
    EXPECT_FLOAT_EQ(widgets::measureHeight(text.get()), 67.2f);
}

// Going from five letters to ten adds 28 to the button, less than the 52 that plain text at 16
// would add, so the width is not simply proportional to the label.
TEST(WidgetMeasurement, ButtonsFromTheirLabels) {
    expectSizes({
        {"உரைபொத்தான்(\"ab\")", 60, 40},
        {"பொத்தான்(\"abcde\")", 100, 40},
        {"பொத்தான்(\"abcdefghij\")", 128, 40},
    });
    PropertyMap withIcon;
    withIcon["உரை"] = std::make_unique<StringLiteral>("abcdefghij");
    withIcon["சின்னம்"] = std::make_unique<StringLiteral>("star");
    auto textButton = widget("உரைபொத்தான்", std::move(withIcon));
    EXPECT_FLOAT_EQ(widgets::measureWidth(textButton.get()), 136);
}

// Padding of 16 on both sides turns 100 by 30 into 132 by 62. A row adds widths and gaps, 100 + 10
// + 50 = 160, and takes the tallest child; a column adds heights and takes the widest; a stack
// takes the larger of both. An expanding child leaves a row with no static size and a column with
// no static height.
TEST(WidgetMeasurement, ContainersFromTheirChildren) {
    expectSizes({
        {"இவெ(அகலம்: 100 உயரம்: 30)", 100, 30},
        {"இவெ(அகலம்: ௧௨௦ உயரம்: ௪௦)", 120, 40},  // Tamil digits are digits
        {"உள்_இவெ(இவெ(அகலம்: 100 உயரம்: 30))", 132, 62},
        {"பெட்டி(இவெ(அகலம்: 100 உயரம்: 30))", 132, 62},
        {"பெட்டி()", 100, 100},
        {"கிடைவரிசை(இடைவெளி: 10)(இவெ(அகலம்: 100 உயரம்: 5) இவெ(அகலம்: 50 உயரம்: 9))", 160, 9},
        {"கிடைவரிசை(இவெ(அகலம்: 100) விரிவாக்கம்())", 0, 0},
        {"நெடுவரிசை(உரை(\"அ\") உரை(\"ஆ\"))", 16 * 0.65f, 44.8f},
        {"நெடுவரிசை(உரை(\"அ\") விரிவாக்கம்())", 16 * 0.65f, 0},
        {"அடுக்கி(இவெ(அகலம்: 40 உயரம்: 20) இவெ(அகலம்: 10 உயரம்: 50))", 40, 50},
    });
}

// A size of 0 means that none is known before the frame, as with percentages. The loading ring
// measures twice its radius, 2 * 20 = 40, and the round image uses its one given side for both.
TEST(WidgetMeasurement, KindsWithConstantsAndExplicitSizes) {
    expectSizes({
        {"படம்(\"a.png\" அகலம்: 50% உயரம்: 30%)", 0, 0},
        {"படம்(\"a.png\")", 100, 100},
        {"வெற்றிடம்()", 0, 0},
        {"சுழல்_காட்டி(ஆரம்: 20)", 40, 40},
        {"சுழல்_காட்டி()", 48, 48},
        {"தகவல்பட்டை(\"abc\")", 80, 40},
        {"தகவல்பட்டை(\"abcd\")", 64, 40},
        {"வட்டபடம்(அகலம்: 64)", 64, 64},
        {"இவெ(அகலம்: 120.5)", 0, 0},  // a number with a point is not a size
    });
}

// Three lines of 22.4 and two gaps of 8 make 83.2. A list without children has a fixed 300 by 200
// instead of shrinking to nothing.
TEST(WidgetMeasurement, ListsAndCarousels) {
    expectSizes({
        {"பட்டியல்_காட்சி(உரை(\"அ\") உரை(\"ஆ\") உரை(\"இ\"))", 16 * 0.65f, 83.2f},
        {"பட்டியல்_காட்சி()", 300, 200},
        {"சுழலி()", 0, 122},
    });
}

// Sizing reads the numbers drawing places children by, so that a wrap, list
// or grid is as large as what it draws.
TEST(WidgetMeasurement, LayoutDefaultsAreTheDrawingOnes) {
    // The children have no size of their own, so the height comes from the default for a wrapped
    // child and the width from the line limit.
    auto wrap = std::make_unique<WidgetNode>("மடிப்பு", PropertyMap{}, StatementList{});
    for (int i = 0; i < 3; ++i) wrap->children.push_back(widget("வெற்றிடம்"));
    EXPECT_FLOAT_EQ(widgets::measureHeight(wrap.get()), widgets::LAYOUT.wrapChildHeight);
    EXPECT_FLOAT_EQ(widgets::measureWidth(wrap.get()), widgets::LAYOUT.wrapLineLimit);
    // Nine 80-wide children in 680 with gaps of 10: seven fit on a line.
    auto wide = std::make_unique<WidgetNode>("மடிப்பு", PropertyMap{}, StatementList{});
    for (int i = 0; i < 9; ++i) wide->children.push_back(widget("வெற்றிடம்"));
    // Seven children take 7 * 80 + 6 * 10 = 620; an eighth would need 710, over the 680 limit. The
    // other two go to a second line, which gives 34 + 10 + 34 = 78.
    EXPECT_FLOAT_EQ(widgets::measureHeight(wide.get()), 34 + 10 + 34);

    // Five children in two columns need the row count rounded up to three; rounding down would cut
    // off the last child.
    auto grid = std::make_unique<WidgetNode>("கட்டம்_காட்சி", PropertyMap{}, StatementList{});
    for (int i = 0; i < 5; ++i) grid->children.push_back(widget("வெற்றிடம்"));
    // 2 columns, 3 rows of 120 with gaps of 12.
    EXPECT_FLOAT_EQ(widgets::measureHeight(grid.get()), 2 * 12 + 3 * 120);
    EXPECT_FLOAT_EQ(widgets::measureWidth(grid.get()), 12 + 2 * 160);
    // Zero columns must count as one, or working out the rows would divide by zero. The child's
    // own width of 100 then replaces the default cell width, and a single column adds no gap.
    auto oneColumn = std::make_unique<WidgetNode>("கட்டம்_காட்சி", props({{"cols", "0"}}), StatementList{});
    oneColumn->children.push_back(widget("இவெ", props({{"அகலம்", "100"}})));
    EXPECT_FLOAT_EQ(widgets::measureWidth(oneColumn.get()), 100);
    // The ratio is width over height, so a cell 100 wide is 100 / 2 = 50 high.
    auto ratio = std::make_unique<WidgetNode>(
        "கட்டம்_காட்சி", props({{"விகிதம்", "2"}, {"கட்டம்_அகலம்", "100"}, {"cols", "1"}}), StatementList{});
    ratio->children.push_back(widget("வெற்றிடம்"));
    EXPECT_FLOAT_EQ(widgets::measureHeight(ratio.get()), 50);

    auto carousel = std::make_unique<WidgetNode>("சுழலி", PropertyMap{}, StatementList{});
    carousel->children.push_back(widget("வெற்றிடம்"));
    carousel->children.push_back(widget("வெற்றிடம்"));
    EXPECT_FLOAT_EQ(widgets::measureWidth(carousel.get()), 250 + 8 + 250);
    EXPECT_FLOAT_EQ(widgets::measureHeight(carousel.get()), 360 + 42);
    // A child that measures 0 is given a default height of 52 here, so a list with one such child
    // differs from an empty list, which measures 200.
    auto list = std::make_unique<WidgetNode>("பட்டியல்_காட்சி", PropertyMap{}, StatementList{});
    list->children.push_back(widget("வெற்றிடம்"));
    EXPECT_FLOAT_EQ(widgets::measureHeight(list.get()), 52);
}

// A box of 18 measures 24 on its own. A child of 30 is taller and sets the height; the two are not
// added.
TEST(WidgetMeasurement, MarksAndBottomLines) {
    auto checkbox = widget("தேர்வுபெட்டி", props({{"பெட்டி_அளவு", "18"}}));
    EXPECT_FLOAT_EQ(widgets::measureHeight(checkbox.get()), 24);
    checkbox->children.push_back(widget("இவெ", props({{"உயரம்", "30"}})));
    EXPECT_FLOAT_EQ(widgets::measureHeight(checkbox.get()), 30);

    auto closed = widget("கீழ்வரி");
    EXPECT_FLOAT_EQ(widgets::measureHeight(closed.get()), 44);
    PropertyMap open = props({{"உயரம்", "50"}});
    // The items count towards the height here, where the line is marked open: with its own height
    // of 50 the total is 186, so the three items account for 136.
    open["திறந்தது"] = std::make_unique<BooleanLiteral>("மெய்");
    auto items = std::make_unique<ListLiteral>();
    for (int i = 0; i < 3; ++i) items->elements.push_back(std::make_unique<NumberLiteral>("1"));
    open["உருப்படிகள்"] = std::move(items);
    auto line = widget("கீழ்வரி", std::move(open));
    EXPECT_FLOAT_EQ(widgets::measureHeight(line.get()), 186);
}

// Measuring accepts null, statements that are not widgets and unknown kinds, and answers 0, so a
// parent can sum its children without checking them first. The kind must match exactly: "Image"
// has no size here, while படம் measures 100 by 100.
TEST(WidgetMeasurement, NonWidgetsAndUnknownKindsHaveNoSize) {
    EXPECT_FLOAT_EQ(widgets::measureWidth(nullptr), 0);
    EXPECT_FLOAT_EQ(widgets::measureHeight(nullptr), 0);
    PassStatement pass;
    EXPECT_FLOAT_EQ(widgets::measureWidth(&pass), 0);
    for (const char* type : {"TextField", "Image", "எச்சரிக்கை", "Dropdown", "ஊதா"}) {
        auto node = widget(type);
        EXPECT_FLOAT_EQ(widgets::measureWidth(node.get()), 0) << type;
        EXPECT_FLOAT_EQ(widgets::measureHeight(node.get()), 0) << type;
    }
}

// Finer settings replace coarser ones side by side: the overall amount, then horizontal and
// vertical, then a single side. The fallback of 16 applies only if the four results are all zero,
// so one side of 12 keeps the others at 0.
TEST(PaddingValues, CoarseToFineWithSixteenWhenAllZero) {
    struct Case {
        float amount;
        PropertyMap properties;
        float left, top, right, bottom;
    };
    // The cases are pushed one by one because a braced list would copy them, and their properties
    // are moved into the node later.
    std::vector<Case> cases;
    cases.push_back({0, {}, 16, 16, 16, 16});
    cases.push_back({0, props({{"அளவு", "0"}}), 16, 16, 16, 16});
    cases.push_back({0, props({{"இடது", "0"}, {"வலது", "12"}}), 0, 0, 12, 0});
    cases.push_back({10, props({{"இடது", "4"}}), 4, 10, 10, 10});
    // Horizontal 8 sets left and right, vertical 2 sets top and bottom, then the explicit top of 0
    // replaces the 2. A zero that is written counts as a value.
    cases.push_back({0, props({{"கிடைமட்டம்", "8"}, {"செங்குத்து", "2"}, {"மேல்", "0"}}), 8, 0, 8, 2});
    cases.push_back({0, props({{"அளவு", "5"}, {"உள்_அளவு", "9"}}), 5, 5, 5, 5});
    // The plain "all" wins over the side setting with the style_ prefix, so 6 applies to the left
    // as well.
    cases.push_back({0, props({{"style_இடது", "7"}, {"all", "6"}}), 6, 6, 6, 6});
    PropertyMap variable = props({{"all", "6"}});
    // A variable has no value at this stage, so அளவு is passed over and "all" supplies the 6.
    variable["அளவு"] = std::make_unique<VariableAccess>("x");
    cases.push_back({0, std::move(variable), 6, 6, 6, 6});
    PropertyMap decimal = props({{"அளவு", "3"}});
    // A decimal literal is not read as a padding size, so the left side keeps the overall 3.
    decimal["இடது"] = std::make_unique<DoubleLiteral>("7.5");
    cases.push_back({0, std::move(decimal), 3, 3, 3, 3});
    for (Case& c : cases) {
        PaddingNode node;
        node.amount = c.amount;
        node.properties = std::move(c.properties);
        // Nothing sets these four beforehand, so the helper has to write each of them whichever
        // properties are present.
        float left, top, right, bottom;
        widgets::extractPaddingValuesHelper(&node, left, top, right, bottom);
        EXPECT_EQ(std::vector<float>({left, top, right, bottom}), std::vector<float>({c.left, c.top, c.right, c.bottom}));
    }
}
