// What wraps, lists, grids, images, avatars, dialogs, text fields,
// drop-downs and scroll views draw: their runtime calls and the constant
// rectangles they give their children.

#include <gtest/gtest.h>

#include <llvm/IR/Verifier.h>

#include "ir_calls.h"
#include "widget_source.h"

using ircalls::callsOf;
using ircalls::floatArg;
using ircalls::intArg;
using ircalls::textArg;

namespace {

// Owns the generated module. The call pointers that calls returns point into it, so a Drawn has to
// outlive them. Only zelvo_render_frame is searched, and calls are counted as they stand in the
// code, whether or not their branch would run.
struct Drawn {
    std::unique_ptr<GeneratedSource> generated;
    std::vector<llvm::CallInst*> calls(const std::string& callee) {
        return callsOf(generated->module(), callee, generated->module().getFunction("zelvo_render_frame"));
    }
};

// verifyModule returns true for a broken module and prints the reason to errs. The check is an
// EXPECT, so the module is returned and the test goes on even after a failure.
Drawn draw(const std::string& body, const std::string& logic = "") {
    Drawn drawn{generateWeb(webProgram(body, logic))};
    EXPECT_FALSE(llvm::verifyModule(drawn.generated->module(), &llvm::errs())) << body;
    return drawn;
}

// The constant offset an addition adds to its first operand, or the
// constant itself.
double addedConstant(llvm::Value* value) {
    if (auto* constant = llvm::dyn_cast<llvm::ConstantFP>(value)) return constant->getValueAPF().convertToFloat();
    // Only the second operand is followed: x + 110 gives 110, and (x + 8) + 110 also gives 110,
    // not 118. Offsets added in several steps are therefore not summed.
    if (auto* add = llvm::dyn_cast<llvm::BinaryOperator>(value))
        if (add->getOpcode() == llvm::Instruction::FAdd) return addedConstant(add->getOperand(1));
    // A value no test expects, so an operand of any other shape fails the comparison instead of
    // passing as 0.
    return -12345.0;
}

}  // namespace

// Boxes of fixed size as children: their x and y offsets from the wrap's
// corner, in flow order.
TEST(CollectionWidgets, WrapFlowsChildrenIntoLines) {
    auto drawn = draw("மடிப்பு(அகலம்: 250)(பெட்டி(அகலம்: 100 உயரம்: 30) பெட்டி(அகலம்: 100 உயரம்: 50) "
                      "பெட்டி(அகலம்: 100 உயரம்: 30) பெட்டி(அகலம்: 300 உயரம்: 20) பெட்டி(அகலம்: 300 உயரம்: 20))");
    auto boxes = drawn.calls("zelvo_draw_box");
    ASSERT_EQ(boxes.size(), 5u);
    // The limit is 250 and the gap 10. The second box starts at 110 and ends at 210, but a third
    // would end at 320, so it wraps to y = 50 + 10 = 60, below the taller box. The boxes of 300
    // exceed the limit and get a line each, without an empty line before them: 60 + 30 + 10 = 100,
    // then 100 + 20 + 10 = 130.
    const double expected[][2] = {{0, 0}, {110, 0}, {0, 60}, {0, 100}, {0, 130}};
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(addedConstant(boxes[i]->getArgOperand(0)), expected[i][0]) << i;
        EXPECT_EQ(addedConstant(boxes[i]->getArgOperand(1)), expected[i][1]) << i;
    }
}

// The variable's value, 5, plays no part in the layout. The second box starts at 600 + 10 = 610
// and ends at 670, which fits in 680; a smaller limit such as 600 would have wrapped it to x = 0.
TEST(CollectionWidgets, WrapLimitWrittenAsVariableIs680) {
    auto drawn = draw("மடிப்பு(அகலம்: அ)(பெட்டி(அகலம்: 600 உயரம்: 30) பெட்டி(அகலம்: 60 உயரம்: 30))", "        அ = 5\n");
    auto boxes = drawn.calls("zelvo_draw_box");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(addedConstant(boxes[1]->getArgOperand(0)), 610);
}

TEST(CollectionWidgets, ListRegions) {
    struct Case {
        const char* body;
        const char* begin;
        const char* end;
        // Length of the content along the scrolling direction: the children, the gaps between them
        // and the padding on both sides. The second case gives 30 + 4 + 30 + 2 * 10 = 84.
        double extent;
        // A dots value of -1 marks the vertical cases, whose end call is not checked for dots,
        // count and page step.
        long long dots, count;
        // Gap plus item length, times the number of items shown. With no children the item counts
        // as 250, so (8 + 250) * 4 = 1032. Children of 100 and 200 count as their mean, giving (8
        // + 150) * 4 = 632.
        double pageStep;
    };
    const Case cases[] = {
        {"பட்டியல்_காட்சி(பெட்டி(உயரம்: 40) பெட்டி(உயரம்: 60))", "zelvo_ui_listview_begin",
         "zelvo_ui_listview_end", 40 + 60 + 8, -1, -1, 0},
        {"பட்டியல்_காட்சி(திண்டு: 10 இடைவெளி: 4 பெட்டி(உயரம்: 30) பெட்டி(உயரம்: 30))", "zelvo_ui_listview_begin",
         "zelvo_ui_listview_end", 30 + 4 + 30 + 20, -1, -1, 0},
        {"சுழலி()", "zelvo_ui_listview_h_begin", "zelvo_ui_listview_h_end", 0, 1, 0, (8 + 250) * 4},
        {"சுழலி(திசை: \"vertical\" பெட்டி(உயரம்: 30))", "zelvo_ui_listview_begin", "zelvo_ui_listview_end", 30, -1,
         -1, 0},
        {"பட்டியல்_காட்சி(திசை: \"horizontal\" பெட்டி(அகலம்: 100) பெட்டி(அகலம்: 200))",
         "zelvo_ui_listview_h_begin", "zelvo_ui_listview_h_end", 308, 0, 2, (8 + 150) * 4},
        {"சுழலி(புள்ளிகள்: பொய் காட்டும்_எண்ணிக்கை: 2)", "zelvo_ui_listview_h_begin", "zelvo_ui_listview_h_end", 0,
         0, 0, (8 + 250) * 2},
        {"சுழலி(புள்ளிகள்: 1)", "zelvo_ui_listview_h_begin", "zelvo_ui_listview_h_end", 0, 1, 0, (8 + 250) * 4},
    };
    for (const Case& c : cases) {
        auto drawn = draw(c.body);
        auto begins = drawn.calls(c.begin);
        auto ends = drawn.calls(c.end);
        ASSERT_EQ(begins.size(), 1u) << c.body;
        ASSERT_EQ(ends.size(), 1u) << c.body;
        EXPECT_EQ(floatArg(begins[0], 5), c.extent) << c.body;
        EXPECT_EQ(floatArg(ends[0], 5), c.extent) << c.body;
        // Begin and end must name the same region, and its number must not be negative.
        EXPECT_EQ(intArg(begins[0], 0), intArg(ends[0], 0)) << c.body;
        EXPECT_GE(intArg(begins[0], 0), 0) << c.body;
        if (c.dots < 0) continue;
        EXPECT_EQ(intArg(ends[0], 6), c.dots) << c.body;
        EXPECT_EQ(intArg(ends[0], 7), c.count) << c.body;
        EXPECT_EQ(floatArg(ends[0], 8), c.pageStep) << c.body;
    }
}

TEST(CollectionWidgets, GridRowsAndScrolling) {
    struct Case {
        const char* body;
        // Without a fixed height the grid opens no scroll region, and contentHeight is then not
        // looked at.
        size_t regions;
        double contentHeight;
    };
    // Rows are the children divided by the columns, rounded up, with a gap of 12 between rows.
    // Three boxes take two rows by default, so 50 * 2 + 12 = 112; seven boxes in five columns also
    // take two, so 100 * 2 + 12 = 212. A child's own height of 70 holds even with a ratio given.
    // The last case adds its padding twice: 10 + 30 * 2 + 12 = 82.
    const Case cases[] = {
        {"கட்டம்_காட்சி(பெட்டி(உயரம்: 50) பெட்டி(உயரம்: 50) பெட்டி(உயரம்: 50))", 0, 0},
        {"கட்டம்_காட்சி(உயரம்: 100 பெட்டி(உயரம்: 50) பெட்டி(உயரம்: 50) பெட்டி(உயரம்: 50))", 1, 50 * 2 + 12},
        {"கட்டம்_காட்சி(உயரம்: 100 cols: 5 பெட்டி() பெட்டி() பெட்டி() பெட்டி() பெட்டி() பெட்டி() பெட்டி())", 1,
         100 * 2 + 12},
        {"கட்டம்_காட்சி(உயரம்: 100 விகிதம்: 2 பெட்டி())", 1, 80},
        {"கட்டம்_காட்சி(உயரம்: 100 விகிதம்: 1.5 பெட்டி(உயரம்: 70))", 1, 70},
        {"கட்டம்_காட்சி(உயரம்: 100 கட்டம்_உயரம்: 30 திண்டு: 5 பெட்டி() பெட்டி() பெட்டி())", 1, 10 + 30 * 2 + 12},
    };
    for (const Case& c : cases) {
        auto drawn = draw(c.body);
        auto begins = drawn.calls("zelvo_ui_listview_begin");
        ASSERT_EQ(begins.size(), c.regions) << c.body;
        ASSERT_EQ(drawn.calls("zelvo_ui_listview_end").size(), c.regions) << c.body;
        if (c.regions) EXPECT_EQ(floatArg(begins[0], 5), c.contentHeight) << c.body;
    }
}

// One column: the cell is the whole width, no gap taken off.
TEST(CollectionWidgets, GridWithOneColumnHasNoColumnGap) {
    auto drawn = draw("கட்டம்_காட்சி(cols: 1 அகலம்: 300 உரை(\"அ\"))");
    auto texts = drawn.calls("zelvo_draw_text");
    ASSERT_EQ(texts.size(), 1u);
    // The cast yields null if the width is computed while the program runs, so the check below
    // also demands that it is a constant.
    auto* cell = llvm::dyn_cast<llvm::ConstantFP>(texts[0]->getArgOperand(7));
    ASSERT_NE(cell, nullptr);  // 300 / 1, folded
    EXPECT_EQ(cell->getValueAPF().convertToFloat(), 300);
}

TEST(CollectionWidgets, ImageArguments) {
    struct Case {
        const char* body;
        const char* path;
        double width, radius;
    };
    // The last case gives the path as a variable. Its value "x.png" is not used, and the image
    // falls back to the same default path as an image with no properties.
    const Case cases[] = {
        {"படம்()", "logo.png", 100, 0},
        {"படம்(பாதை: \"assets/a.png\" அகலம்: 120 வளைவு: 8.5)", "assets/a.png", 120, 8.5},
        {"படம்(பாதை: அ)", "logo.png", 100, 0},
    };
    for (const Case& c : cases) {
        auto drawn = draw(c.body, "        அ = \"x.png\"\n");
        auto images = drawn.calls("zelvo_draw_image");
        ASSERT_EQ(images.size(), 1u) << c.body;
        EXPECT_EQ(textArg(images[0], 5), c.path) << c.body;
        EXPECT_EQ(floatArg(images[0], 2), c.width) << c.body;
        EXPECT_EQ(floatArg(images[0], 4), c.radius) << c.body;
        EXPECT_TRUE(drawn.calls("zelvo_ui_button").empty()) << c.body;
    }
    auto moved = draw("படம்(நகர்வு_X: 4 நகர்வு_Y: 4.5)");
    auto image = moved.calls("zelvo_draw_image")[0];
    EXPECT_EQ(addedConstant(image->getArgOperand(0)), 4);
    // For x, addedConstant accepts a folded constant as well as an addition made at run time. For
    // y only the folding is checked, not the value.
    EXPECT_TRUE(llvm::isa<llvm::Constant>(image->getArgOperand(1)));
    // A press given as a plain variable emits no hit test, while a literal link emits one call
    // that opens it. Each temporary Drawn lives to the end of its statement, long enough for its
    // calls to be counted.
    EXPECT_TRUE(draw("படம்(கிளிக்: அ)", "        அ = 1\n").calls("zelvo_ui_button").empty());
    EXPECT_EQ(draw("படம்(இணைப்பு: \"https://example.org\")").calls("zelvo_open_url").size(), 1u);
}

// The child starts at the image's shifted corner, so the shift of 4 shows in its x, and it gets
// the image's width of 120.
TEST(CollectionWidgets, ImageChildrenLieOverIt) {
    auto drawn = draw("படம்(அகலம்: 120 உயரம்: 80 நகர்வு_X: 4 உரை(\"அ\"))");
    auto texts = drawn.calls("zelvo_draw_text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(addedConstant(texts[0]->getArgOperand(0)), 4);
    EXPECT_EQ(floatArg(texts[0], 7), 120);
}

TEST(CollectionWidgets, AvatarArguments) {
    struct Case {
        const char* body;
        double diameter;
        const char* background;
        const char* image;
    };
    // The diameter is twice the radius, 2 * 30 = 60, but a literal width wins over the radius. A
    // width given as a variable does not hand over to the radius: the result is the default 48,
    // not 60. For the picture, the last image child wins over earlier ones and over the avatar's
    // own path.
    const Case cases[] = {
        {"வட்டபடம்()", 48, "", ""},
        {"வட்டபடம்(ஆரம்: 30 பின்னணி: \"#112233\")", 60, "#112233", ""},
        {"வட்டபடம்(அகலம்: 40 ஆரம்: 30)", 40, "", ""},
        {"வட்டபடம்(அகலம்: அ ஆரம்: 30)", 48, "", ""},
        {"வட்டபடம்(பாதை: \"a.png\" படம்(பாதை: \"b.png\") படம்(பாதை: \"c.png\"))", 48, "", "c.png"},
    };
    for (const Case& c : cases) {
        auto drawn = draw(c.body, "        அ = 5\n");
        auto calls = drawn.calls("zelvo_draw_circle_avatar");
        ASSERT_EQ(calls.size(), 1u) << c.body;
        EXPECT_EQ(floatArg(calls[0], 2), c.diameter) << c.body;
        EXPECT_EQ(textArg(calls[0], 3), c.background) << c.body;
        EXPECT_EQ(textArg(calls[0], 4), "") << c.body;
        EXPECT_EQ(textArg(calls[0], 6), c.image) << c.body;
        // An image child only supplies the avatar's picture and must not be drawn as an image of
        // its own.
        EXPECT_TRUE(drawn.calls("zelvo_draw_image").empty()) << c.body;
    }
}

TEST(CollectionWidgets, DialogPanel) {
    struct Case {
        const char* body;
        double width, radius;
        const char* background;
    };
    // In the second case the fractional width 320.5 is kept, but the fractional radius 12.5 gives
    // way to the default 16. The background given as a variable also falls back to its default.
    const Case cases[] = {
        {"எச்சரிக்கை()", 440, 16, "#FFFFFF"},
        {"எச்சரிக்கை(அகலம்: 320.5 வளைவு: 12.5 பின்னணி: அ)", 320.5, 16, "#FFFFFF"},
    };
    for (const Case& c : cases) {
        auto drawn = draw(c.body, "        அ = \"#000000\"\n");
        auto backdrops = drawn.calls("zelvo_draw_modal_backdrop");
        ASSERT_EQ(backdrops.size(), 1u) << c.body;
        EXPECT_EQ(textArg(backdrops[0], 2), "rgba(0, 0, 0, 0.65)");
        auto boxes = drawn.calls("zelvo_draw_box");
        ASSERT_EQ(boxes.size(), 1u) << c.body;
        EXPECT_EQ(floatArg(boxes[0], 2), c.width) << c.body;
        EXPECT_EQ(floatArg(boxes[0], 3), 500) << c.body;
        EXPECT_EQ(floatArg(boxes[0], 4), c.radius) << c.body;
        EXPECT_EQ(textArg(boxes[0], 5), c.background) << c.body;
        EXPECT_EQ(textArg(boxes[0], 6), "") << c.body;
        // Hidden until the program shows it.
        EXPECT_EQ(drawn.calls("zelvo_ui_get_named_state").size(), 0u) << c.body;
    }
}

TEST(CollectionWidgets, DialogShownByNamedState) {
    auto drawn = draw("எச்சரிக்கை(காட்சி_பெயர்: \"dlg\" உரை(\"அ\"))");
    auto states = drawn.calls("zelvo_ui_get_named_state");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(textArg(states[0], 0), "dlg");
    // The second argument of the state lookup is 0 for a dialog that only gives a name.
    EXPECT_EQ(intArg(states[0], 1), 0);
    EXPECT_EQ(drawn.calls("zelvo_draw_text").size(), 1u);
}

TEST(CollectionWidgets, TextFieldOverlay) {
    // Three fields in one program, so that their names can be compared: the first has no name, the
    // second a literal one, the third a variable.
    auto drawn = draw("அடுக்கி(உரைபெட்டி(குறிப்பு: \"பெயர்\" கடவுச்சொல்: மெய்) உரைபெட்டி(பெயர்: \"email\" அகலம்: 200) "
                      "உரைபெட்டி(பெயர்: அ கடவுச்சொல்: \"மெய்\"))",
                      "        அ = \"x\"\n");
    auto inputs = drawn.calls("zelvo_ui_input_overlay_named");
    ASSERT_EQ(inputs.size(), 3u);
    // rfind with position 0 can only match at the start, so this tests for the prefix of a name
    // made up by the generator.
    EXPECT_EQ(textArg(inputs[0], 0).rfind("text_", 0), 0u);
    // The field without a name and the one named by a variable must not end up with the same name.
    EXPECT_NE(textArg(inputs[0], 0), textArg(inputs[2], 0));
    EXPECT_EQ(textArg(inputs[1], 0), "email");
    EXPECT_EQ(textArg(inputs[0], 5), "பெயர்");
    EXPECT_EQ(floatArg(inputs[0], 3), 320);
    EXPECT_EQ(floatArg(inputs[0], 4), 44);
    EXPECT_EQ(floatArg(inputs[1], 3), 200);
    EXPECT_EQ(intArg(inputs[0], 11), 1);
    // Only the boolean literal turns the password flag on. The string in the third field is
    // spelled the same and still gives 0.
    EXPECT_EQ(intArg(inputs[2], 11), 0);
    for (auto* input : inputs) EXPECT_EQ(textArg(input, 6), "");
    auto boxes = drawn.calls("zelvo_draw_box");
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(textArg(boxes[0], 5), "#FFFFFF");
    EXPECT_EQ(textArg(boxes[0], 6), "#E5E7EB");
}

// The scroll view is a region of its own: its box (the fixed height) and
// the tallest child's height as content; its children get the taller of the
// two and move by the region's offset.
TEST(CollectionWidgets, ScrollViewScrollsItsContentInItsBox) {
    auto drawn = draw("உருளும்பட்டை(உயரம்: 200 பட்டியல்_காட்சி() பட்டியல்_காட்சி())");
    auto regions = drawn.calls("zelvo_ui_listview_begin");
    // One region for the scroll view and one for each list inside it. The outer one begins first,
    // so it is regions[0]; its content is 200, since the lists are no taller than the box.
    ASSERT_EQ(regions.size(), 3u);
    for (auto* region : regions) EXPECT_EQ(floatArg(region, 4), 200);
    EXPECT_EQ(floatArg(regions[0], 5), 200);

    auto tall = draw("உருளும்பட்டை(உயரம்: 200 நெடுவரிசை(பெட்டி(அகலம்: 100 உயரம்: 300) பெட்டி(அகலம்: 100 உயரம்: 300)))");
    auto begins = tall.calls("zelvo_ui_listview_begin");
    auto ends = tall.calls("zelvo_ui_listview_end");
    ASSERT_EQ(begins.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(floatArg(begins[0], 4), 200);
    // The column is as tall as its two boxes together, 300 + 300 = 600, while the visible box
    // stays at 200.
    EXPECT_EQ(floatArg(begins[0], 5), 600);
    EXPECT_EQ(intArg(begins[0], 0), intArg(ends[0], 0));
    auto boxes = tall.calls("zelvo_draw_box");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_FALSE(llvm::isa<llvm::Constant>(boxes[0]->getArgOperand(1)));  // moved by the offset
}
