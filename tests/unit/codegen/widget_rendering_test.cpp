// What the frame function draws: the runtime calls each widget makes and
// their constant arguments.

#include <gtest/gtest.h>

#include <llvm/IR/Verifier.h>

#include "codegen/widgets/property_readers.h"
#include "ir_calls.h"
#include "widget_source.h"

using ircalls::callsOf;
using ircalls::floatArg;
using ircalls::intArg;
using ircalls::textArg;

namespace {

// getFunction returns null when the module has no such function, so the first test asserts the
// pointer before the others rely on it.
llvm::Function* frameOf(GeneratedSource& generated) {
    return generated.module().getFunction("zelvo_render_frame");
}

// The one text call of a program whose body is `body`.
struct DrawnText {
    std::string text, colour, align, weight;
    double size;
    // True when the x argument is not an LLVM constant. Left-aligned text keeps a constant x,
    // while centred and right-aligned text depends on the screen width, which is known only at run
    // time.
    bool xMoved;
};

// Generates a whole program, then copies the constant arguments of its single text call. The
// copies matter: the module belongs to `generated` and is destroyed on return, so no pointer into
// it may leave this function.
DrawnText drawnText(const std::string& body, const std::string& logic = "") {
    auto generated = generateWeb(webProgram(body, logic));
    // verifyModule returns true when the module is broken and writes the reasons to the given
    // stream, so false is the passing answer here and wherever else it is used.
    EXPECT_FALSE(llvm::verifyModule(generated->module(), &llvm::errs()));
    auto calls = callsOf(generated->module(), "zelvo_draw_text", frameOf(*generated));
    EXPECT_EQ(calls.size(), 1u) << body;
    // A function that returns a value cannot use the ASSERT macros, so a missing call is recorded
    // by the EXPECT above and ends here. The empty braces give size 0 and xMoved false instead of
    // indexing an empty vector.
    if (calls.empty()) return {};
    llvm::CallInst* call = calls[0];
    bool moved = !llvm::isa<llvm::Constant>(call->getArgOperand(0));
    // The braces follow the field order of DrawnText, not the call's argument order. The call
    // takes x, y, text, colour, size, align, weight and width as arguments 0 to 7, so align (5)
    // and weight (6) come before size (4) here.
    return {textArg(call, 2), textArg(call, 3), textArg(call, 5), textArg(call, 6), floatArg(call, 4), moved};
}

}  // namespace

TEST(WidgetRendering, FrameDrawsTheBodyBetweenBeginAndEnd) {
    auto generated = generateWeb(webProgram("உரை(\"வணக்கம்\")"));
    llvm::Function* frame = frameOf(*generated);
    ASSERT_NE(frame, nullptr);
    std::vector<std::string> order;
    // Blocks and instructions are visited in stored order, and the called function is dereferenced
    // without a check. This needs every call in the frame to be a direct one, and any extra call
    // would change the expected list.
    for (llvm::BasicBlock& block : *frame)
        for (llvm::Instruction& instruction : block)
            if (auto* call = llvm::dyn_cast<llvm::CallInst>(&instruction))
                order.push_back(call->getCalledFunction()->getName().str());
    EXPECT_EQ(order, (std::vector<std::string>{"zelvo_web_begin_frame", "zelvo_get_screen_width",
                                               "zelvo_get_screen_height", "zelvo_draw_text",
                                               "zelvo_web_end_frame"}));
    // The counter goes up once for each rendered widget, and this body holds one.
    EXPECT_EQ(generated->generator->widgetCounter, 1);
}

TEST(WidgetRendering, TextWidgetArguments) {
    struct Case {
        const char* body;
        const char* text;
        const char* colour;
        const char* align;
        const char* weight;
        double size;
        bool xMoved;
    };
    // The rows fix the defaults and the precedence. A size of 0 falls back to 16, "bold" is passed
    // on as "700", and 12.50 keeps its trailing zero as written. An alignment given on the widget
    // itself wins over one in its style: with centre on the widget and right in the style, the
    // call says center.
    const Case cases[] = {
        {"உரை(\"அ\")", "அ", "#ffffff", "left", "normal", 16, false},
        {"உரை(12.50)", "12.50", "#ffffff", "left", "normal", 16, false},
        {"உரை(\"அ\" உரைபாணி(நிறம்: \"#000000\"))", "அ", "#000000", "left", "normal", 16, false},
        {"உரை(\"அ\" உரைபாணி(நிறம்: \"#ff0000\" அளவு: 24 தடிமன்: \"bold\"))", "அ", "#ff0000", "left", "700", 24,
         false},
        {"உரை(\"அ\" உரைபாணி(அளவு: 0))", "அ", "#ffffff", "left", "normal", 16, false},
        {"உரை(\"அ\" உரைபாணி(சீரமைப்பு: \"வலது\"))", "அ", "#ffffff", "right", "normal", 16, true},
        {"உரை(\"அ\" உரைபாணி(சீரமைப்பு: \"மையம்\"))", "அ", "#ffffff", "center", "normal", 16, true},
        {"உரை(\"அ\" சீரமைப்பு: கீழ்_மையம் உரைபாணி(சீரமைப்பு: \"வலது\"))", "அ", "#ffffff", "center", "normal", 16,
         true},
        {"உரை(\"அ\" சீரமைப்பு: மைய_வலது)", "அ", "#ffffff", "right", "normal", 16, true},
        // Escapes mean what they mean on the native road.
        {"உரை(\"அ\\nஆ\")", "அ\nஆ", "#ffffff", "left", "normal", 16, false},
        {"உரை(\"சொல் \\\"அ\\\" \\\\ \\q\")", "சொல் \"அ\" \\ \\q", "#ffffff", "left", "normal", 16, false},
    };
    // Each row builds a program of its own, so no state carries over, and the body is printed with
    // a failure to tell which row it was.
    for (const Case& c : cases) {
        DrawnText drawn = drawnText(c.body);
        EXPECT_EQ(drawn.text, c.text) << c.body;
        EXPECT_EQ(drawn.colour, c.colour) << c.body;
        EXPECT_EQ(drawn.align, c.align) << c.body;
        EXPECT_EQ(drawn.weight, c.weight) << c.body;
        EXPECT_EQ(drawn.size, c.size) << c.body;
        EXPECT_EQ(drawn.xMoved, c.xMoved) << c.body;
    }
}

// A variable of the logic section is read in every frame (the page shows
// the values; see the browser tests); any other name is drawn as written.
TEST(WidgetRendering, VariableTextTakesItsValueFromTheLogicSection) {
    // With no logic section to define it, the name itself becomes the drawn text.
    EXPECT_EQ(drawnText("உரை(பெயர்)").text, "பெயர்");
    // The first logic text assigns a literal and the second joins a literal to another variable.
    // Both must lead to a read in the frame, even though the first value could be worked out at
    // build time.
    for (const char* logic : {"        பெயர் = \"\"\n", "        ஆள் = \"அ\"\n        பெயர் = \"வணக்கம் \" கூட்டு ஆள்\n"}) {
        auto generated = generateWeb(webProgram("உரை(பெயர்)", logic));
        EXPECT_FALSE(llvm::verifyModule(generated->module(), &llvm::errs()));
        auto calls = callsOf(generated->module(), "zelvo_draw_text", frameOf(*generated));
        ASSERT_EQ(calls.size(), 1u);
        // A name drawn as written would be a pointer to a global string, which is a Constant. A
        // value loaded or computed in the frame is an instruction or another non-constant, so this
        // check tells the two apart.
        EXPECT_FALSE(llvm::isa<llvm::Constant>(calls[0]->getArgOperand(2))) << logic;
    }
}

// A number reaching a text slot is written out as text, never used as an
// address.
TEST(WidgetRendering, IntegerInATextSlotBecomesItsDigits) {
    auto generated = generateWeb(webProgram("உரை(\"அ\" நிறம்: 5)"));
    EXPECT_FALSE(llvm::verifyModule(generated->module(), &llvm::errs()));
    auto calls = callsOf(generated->module(), "zelvo_draw_text", frameOf(*generated));
    ASSERT_EQ(calls.size(), 1u);
    llvm::Value* colour = calls[0]->getArgOperand(3);
    EXPECT_FALSE(llvm::isa<llvm::IntToPtrInst>(colour)) << "an integer taken as an address";
    // The conversion appears as a runtime call inside the frame function. Its presence shows that
    // the number 5 went through text conversion on its way to the colour argument.
    EXPECT_FALSE(callsOf(generated->module(), "zelvo_integer_text", frameOf(*generated)).empty());
}

// A gate asks the runtime for a named state and passes the value to use when none is set: 1 shows
// the widget, 0 hides it. Each row gives the key and the fallback expected from one property.
TEST(WidgetRendering, VisibilityGateDefaults) {
    struct Case {
        const char* body;
        const char* key;
        long long fallback;
    };
    // The fallback depends on the name and on the property that carries it. "panel" starts
    // visible, while "my_modal" and "dropdown_menu" start hidden. "review_1" is visible under one
    // property, yet "review_2" is hidden under another. An unquoted name, as in the last row, is
    // used as the key itself.
    const Case cases[] = {
        {"உரை(\"அ\" காட்சி_பெயர்: \"panel\")", "panel", 1},
        {"உரை(\"அ\" காட்சி_பெயர்: \"my_modal\")", "my_modal", 0},
        {"உரை(\"அ\" காட்சி: \"dropdown_menu\")", "dropdown_menu", 0},
        {"உரை(\"அ\" காட்சி_பெயர்: \"review_1\")", "review_1", 1},
        {"உரை(\"அ\" தெரிவு_நிலை: \"review_2\")", "review_2", 0},
        {"உரை(\"அ\" காட்சி_பெயர்: நிலை)", "நிலை", 1},
    };
    for (const Case& c : cases) {
        auto generated = generateWeb(webProgram(c.body));
        EXPECT_FALSE(llvm::verifyModule(generated->module(), &llvm::errs()));
        auto gates = callsOf(generated->module(), "zelvo_ui_get_named_state", frameOf(*generated));
        // This has to be an ASSERT, because the lines below index the first gate.
        ASSERT_EQ(gates.size(), 1u) << c.body;
        EXPECT_EQ(textArg(gates[0], 0), c.key) << c.body;
        EXPECT_EQ(intArg(gates[0], 1), c.fallback) << c.body;
        // The text is drawn only on the visible branch.
        auto draws = callsOf(generated->module(), "zelvo_draw_text", frameOf(*generated));
        ASSERT_EQ(draws.size(), 1u);
        // LLVM appends a number to a block name already taken in the function, so the exact
        // comparison works only while the frame has a single gated widget.
        EXPECT_EQ(draws[0]->getParent()->getName(), "widget_visible") << c.body;
    }
    // The first key present decides, even when it gives no name.
    auto ungated = generateWeb(webProgram("உரை(\"அ\" காட்சி_பெயர்: 3 காட்சி: \"x\")"));
    EXPECT_TRUE(callsOf(ungated->module(), "zelvo_ui_get_named_state", frameOf(*ungated)).empty());
}

TEST(WidgetRendering, AnchorsRegisterAtTheWidgetsY) {
    auto generated = generateWeb(webProgram("உரை(\"அ\" பெயர்: \"top\")"));
    auto anchors = callsOf(generated->module(), "zelvo_register_anchor", frameOf(*generated));
    ASSERT_EQ(anchors.size(), 1u);
    EXPECT_EQ(textArg(anchors[0], 0), "top");
    // The widget is the whole body and starts at the top of the page, so its y folds to the
    // constant 0.
    EXPECT_EQ(floatArg(anchors[0], 1), 0.0);
    // The first property present decides here too. The number 5 is no anchor name, and the valid
    // "top" after it is not tried.
    auto none = generateWeb(webProgram("உரை(\"அ\" அடையாளம்: 5 பெயர்: \"top\")"));
    // Looking the function up in the module is stricter than counting calls: null means that the
    // runtime function was not even declared.
    EXPECT_EQ(none->module().getFunction("zelvo_register_anchor"), nullptr);
}

TEST(WidgetRendering, UnknownKindsDrawNothingAndLowerNoChildren) {
    // The outer widget has no renderer, so the text nested in it must not reach the frame either.
    auto generated = generateWeb(webProgram("அட்டை(உரை(\"அ\"))"));
    EXPECT_TRUE(callsOf(generated->module(), "zelvo_draw_text", frameOf(*generated)).empty());
    // A nine-byte name that is not the text widget.
    auto node = std::make_unique<WidgetNode>("ஊதா", PropertyMap{}, StatementList{});
    EXPECT_EQ(generated->generator->widgetRendererFor(*node), nullptr);
    // A null node must be accepted and return before the counter moves. The 1 checked below comes
    // from the unknown outer widget, which is counted although it draws nothing.
    generated->generator->renderWidgetNode(nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(generated->generator->widgetCounter, 1);
}

TEST(WidgetRendering, ExpandedChildrenTakeTheWrappersRectangle) {
    auto generated = generateWeb(webProgram("விரிவாக்கம்(உரை(\"அ\"))"));
    auto draws = callsOf(generated->module(), "zelvo_draw_text", frameOf(*generated));
    ASSERT_EQ(draws.size(), 1u);
    // The wrapper and the text inside it are counted separately, which gives 2 although only one
    // of them draws.
    EXPECT_EQ(generated->generator->widgetCounter, 2);
}

TEST(PressHandling, RunsOncePerClickOnlyWhenThereIsSomethingToRun) {
    auto generated = generateWeb(webProgram("உரை(\"அ\")"));
    LLVMGenerator& generator = *generated->generator;
    llvm::Module& module = generated->module();
    // The function is added to the module already generated, so that press handling can be emitted
    // by itself, away from the frame's own calls.
    auto* function = llvm::Function::Create(llvm::FunctionType::get(generator.builder.getVoidTy(), false),
                                            llvm::Function::ExternalLinkage, "press_test", module);
    // The builder's insertion point and the generator's currentFunction must move together. If
    // either still pointed at the finished frame, new code or new blocks would end up in the wrong
    // function.
    generator.builder.SetInsertPoint(llvm::BasicBlock::Create(generator.context, "entry", function));
    generator.currentFunction = function;
    llvm::Value* zero = llvm::ConstantFP::get(generator.builder.getFloatTy(), 0.0);

    WidgetNode quiet("பெட்டி", {}, {});
    // A widget with no properties has nothing to run on a click, so not even the button call is
    // emitted.
    generator.emitPressHandling(quiet, zero, zero, zero, zero, "box");
    EXPECT_TRUE(callsOf(module, "zelvo_ui_button", function).empty());

    // Two actions are set on one widget, a jump to an anchor and a link, together with the new-tab
    // property switched off by the language's word for false.
    PropertyMap properties;
    properties["செல்க"] = std::make_unique<StringLiteral>("top");
    properties["இணைப்பு"] = std::make_unique<StringLiteral>("https://example.org");
    properties["புதிய_தத்தல்"] = std::make_unique<BooleanLiteral>("பொய்");
    WidgetNode pressable("பெட்டி", std::move(properties), {});
    generator.emitPressHandling(pressable, zero, zero, zero, zero, "box");
    // Press handling leaves the builder in a block that is still open. The return closes it, since
    // the verifier rejects a block without a terminator.
    generator.builder.CreateRetVoid();
    EXPECT_FALSE(llvm::verifyFunction(*function, &llvm::errs()));
    // Both actions share one button call. A second one would register the same rectangle twice.
    ASSERT_EQ(callsOf(module, "zelvo_ui_button", function).size(), 1u);
    auto scroll = callsOf(module, "zelvo_scroll_to_anchor", function);
    ASSERT_EQ(scroll.size(), 1u);
    EXPECT_EQ(textArg(scroll[0], 0), "top");
    // The block name is built from the "box" prefix passed in above. Being in the "then" block
    // means the scroll runs only when the button reports a click.
    EXPECT_EQ(scroll[0]->getParent()->getName(), "box_click_then");
    auto open = callsOf(module, "zelvo_open_url", function);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(textArg(open[0], 0), "https://example.org");
    EXPECT_EQ(intArg(open[0], 1), 0);
}

TEST(PropertyReaders, TextsLinksTabsAndWidths) {
    VariableAccess theme("theme");
    NumberLiteral number("5");
    // A variable gives its name as text, while a number gives the empty string instead of its
    // digits.
    EXPECT_EQ(widgets::expressionText(&theme), "theme");
    EXPECT_EQ(widgets::expressionText(&number), "");
    ColorExpression named("நீலம்", false);
    EXPECT_EQ(widgets::colourText(&named), "நீலம்");
    ExpressionList arguments;
    arguments.push_back(std::make_unique<StringLiteral>("#123456"));
    CallExpression call(std::make_unique<VariableAccess>("நிறம்"), std::move(arguments));
    // colourText does not look inside a call, whereas colourOrCallText takes the text of the
    // call's argument. A caller that accepts the call form has to use the second.
    EXPECT_EQ(widgets::colourText(&call), "");
    EXPECT_EQ(widgets::colourOrCallText(&call), "#123456");

    // A null value leaves the property out altogether, which is how the missing case is tested.
    auto tab = [](ExpressionPtr value) {
        PropertyMap properties;
        if (value) properties["புதிய_தத்தல்"] = std::move(value);
        return widgets::opensInNewTab(WidgetNode("பெட்டி", std::move(properties), {}));
    };
    // Only a literal false or a literal 0 keeps the link in the same tab. A missing property, or a
    // value not known at build time such as a variable, counts as true.
    EXPECT_FALSE(tab(std::make_unique<BooleanLiteral>("பொய்")));
    EXPECT_FALSE(tab(std::make_unique<NumberLiteral>("0")));
    EXPECT_TRUE(tab(nullptr));
    EXPECT_TRUE(tab(std::make_unique<VariableAccess>("x")));

    // The parsed widget lives only until the end of the return statement, so the rule is handed
    // back by value.
    auto width = [](const char* source) { return widgets::readWidthRule(widgetFrom(source).widget()); };
    widgets::WidthRule half = width("பெட்டி(அகலம்: 50%)");
    EXPECT_TRUE(half.isPercent);
    EXPECT_FLOAT_EQ(half.percent, 50);
    widgets::WidthRule fixed = width("பெட்டி(அகலம்: 300)");
    EXPECT_TRUE(fixed.hasFixed);
    EXPECT_FLOAT_EQ(fixed.fixed, 300);
    // A width with a fraction is not taken as a fixed width, unlike the whole number 300 above.
    EXPECT_FALSE(width("பெட்டி(அகலம்: 120.5)").hasFixed);
}

TEST(BoxPaddingStack, BoxDrawsItsRectangleAndPlacesItsChildren) {
    DrawnAlone plain = drawAlone("பெட்டி()", 300, 200);
    auto boxes = callsOf(plain.generated->module(), "zelvo_draw_box", plain.function);
    ASSERT_EQ(boxes.size(), 1u);
    // Arguments 2 and 3 are width and height. An empty box fills the 300 it is given across, but
    // takes its own height of 100 and not the 200 available.
    EXPECT_EQ(floatArg(boxes[0], 2), 300);
    EXPECT_EQ(floatArg(boxes[0], 3), 100);  // its measured height
    EXPECT_EQ(floatArg(boxes[0], 4), 0);
    EXPECT_EQ(textArg(boxes[0], 5), "");
    EXPECT_EQ(textArg(boxes[0], 6), "");
    EXPECT_TRUE(callsOf(plain.generated->module(), "zelvo_ui_button", plain.function).empty());

    DrawnAlone centred = drawAlone("பெட்டி(சீரமைப்பு: மையம்)(உயரம்: 200 உரை(\"அ\"))", 300, 400);
    auto texts = callsOf(centred.generated->module(), "zelvo_draw_text", centred.function);
    ASSERT_EQ(texts.size(), 1u);
    // The text measures 10.4 by 22.4, so it starts at x = (300 - 10.4) / 2 = 144.8 and y = (200 -
    // 22.4) / 2 = 88.8. The 200 is the box's own height; centring in the 400 high rectangle would
    // give 188.8.
    EXPECT_FLOAT_EQ(floatArg(texts[0], 0), (300 - 10.4f) * 0.5f);
    EXPECT_FLOAT_EQ(floatArg(texts[0], 1), (200 - 22.4f) * 0.5f);
    EXPECT_FLOAT_EQ(floatArg(texts[0], 7), 10.4f);

    DrawnAlone narrow = drawAlone("பெட்டி(அகலம்: 400)", 300, 200);
    // A fixed width is capped at the space available, so 400 asked of 300 becomes 300.
    EXPECT_EQ(floatArg(callsOf(narrow.generated->module(), "zelvo_draw_box", narrow.function)[0], 2), 300);
    DrawnAlone half = drawAlone("பெட்டி(அகலம்: 50%)", 300, 200);
    EXPECT_EQ(floatArg(callsOf(half.generated->module(), "zelvo_draw_box", half.function)[0], 2), 150);
}

TEST(BoxPaddingStack, PaddingInsetsAndStackOverlaps) {
    DrawnAlone padded = drawAlone("உள்_இவெ(உரை(\"அ\"))", 300, 200);
    auto texts = callsOf(padded.generated->module(), "zelvo_draw_text", padded.function);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(floatArg(texts[0], 0), 16);
    EXPECT_EQ(floatArg(texts[0], 1), 16);
    // The default padding of 16 is taken from both sides: 300 - 2 * 16 = 268.
    EXPECT_EQ(floatArg(texts[0], 7), 268);

    DrawnAlone stacked = drawAlone("அடுக்கி(உரை(\"அ\") உரை(\"ஆ\"))", 300, 200);
    auto layers = callsOf(stacked.generated->module(), "zelvo_draw_text", stacked.function);
    ASSERT_EQ(layers.size(), 2u);
    // Layers are drawn in source order, so the later child lies on top. Each gets the stack's full
    // rectangle, and the second one still starts at x 0 with width 300.
    EXPECT_EQ(textArg(layers[0], 2), "அ");
    EXPECT_EQ(textArg(layers[1], 2), "ஆ");
    EXPECT_EQ(floatArg(layers[1], 0), 0);
    EXPECT_EQ(floatArg(layers[1], 7), 300);
}

namespace {

// Collects one argument from every call to `callee`, in the order callsOf gives them. The tests
// compare the result exactly, so it suits whole-number positions; fractional ones are compared
// with EXPECT_FLOAT_EQ.
std::vector<double> argsOf(DrawnAlone& drawn, const char* callee, unsigned index) {
    std::vector<double> values;
    for (llvm::CallInst* call : callsOf(drawn.generated->module(), callee, drawn.function))
        values.push_back(floatArg(call, index));
    return values;
}

}  // namespace

TEST(ColumnAndRow, ColumnAlignsItsBlockAndSharesFreeSpace) {
    DrawnAlone centred = drawAlone(
        "நெடுவரிசை(சீரமைப்பு: மையம் இடைவெளி: 10)(பெட்டி(உயரம்: 40) பெட்டி(உயரம்: 60) பெட்டி(உயரம்: 50))", 300, 400);
    // The heights and two gaps make 40 + 60 + 50 + 20 = 170, so the block starts at (400 - 170) /
    // 2 = 115. The next boxes follow at 115 + 40 + 10 = 165 and 165 + 60 + 10 = 235.
    EXPECT_EQ(argsOf(centred, "zelvo_draw_box", 1), (std::vector<double>{115, 165, 235}));
    EXPECT_EQ(argsOf(centred, "zelvo_draw_box", 0), (std::vector<double>{100, 100, 100}));
    // A column drawn on its own is not the page's root, so it must not report a content height.
    EXPECT_TRUE(callsOf(centred.generated->module(), "zelvo_set_content_height", centred.function).empty());

    DrawnAlone flex = drawAlone(
        "நெடுவரிசை(பெட்டி(உயரம்: 100) விரிவாக்கம்(பங்கு: 1 உரை(\"அ\")) விரிவாக்கம்(பங்கு: 3 உரை(\"ஆ\")))", 300, 500);
    // The fixed box leaves 500 - 100 = 400 to share 1 to 3, that is 100 and 300. The texts
    // therefore start at 100 and 100 + 100 = 200.
    EXPECT_EQ(argsOf(flex, "zelvo_draw_text", 1), (std::vector<double>{100, 200}));
}

TEST(ColumnAndRow, RootColumnScrolls) {
    auto generated = generateWeb(webProgram("நெடுவரிசை(பெட்டி(உயரம்: 40) பெட்டி(உயரம்: 60))"));
    EXPECT_FALSE(llvm::verifyModule(generated->module(), &llvm::errs()));
    auto content = callsOf(generated->module(), "zelvo_set_content_height", frameOf(*generated));
    ASSERT_EQ(content.size(), 1u);
    // The scrollable height is the sum of the children, 40 + 60, with no gap because none was set.
    EXPECT_EQ(floatArg(content[0], 0), 100);
    EXPECT_EQ(callsOf(generated->module(), "zelvo_get_scroll_y", frameOf(*generated)).size(), 1u);
}

TEST(ColumnAndRow, RowAlignsOrSpreadsItsChildren) {
    DrawnAlone right =
        drawAlone("கிடைவரிசை(சீரமைப்பு: வலது இடைவெளி: 10)(பெட்டி(அகலம்: 50) பெட்டி(அகலம்: 50) பெட்டி(அகலம்: 50))",
                  300, 100);
    // Three boxes and two gaps take 170, so right alignment starts at 300 - 170 = 130, and each
    // later box is 50 + 10 further on.
    EXPECT_EQ(argsOf(right, "zelvo_draw_box", 0), (std::vector<double>{130, 190, 250}));

    DrawnAlone text = drawAlone("கிடைவரிசை(சீரமைப்பு: மையம்)(உரை(\"அ\"))", 300, 60);
    // Centring in a row also works vertically: (60 - 22.4) / 2 = 18.8.
    EXPECT_FLOAT_EQ(argsOf(text, "zelvo_draw_text", 1)[0], 18.8f);

    DrawnAlone flex = drawAlone("கிடைவரிசை(பெட்டி(அகலம்: 100) விரிவாக்கம்(உரை(\"அ\")))", 300, 60);
    EXPECT_EQ(argsOf(flex, "zelvo_draw_text", 0), (std::vector<double>{100}));
    EXPECT_EQ(argsOf(flex, "zelvo_draw_text", 7), (std::vector<double>{200}));
}

TEST(ColumnAndRow, NamedChildrenTakeNoSpaceWhileHidden) {
    DrawnAlone named = drawAlone(
        "நெடுவரிசை(இடைவெளி: 10)(பெட்டி(உயரம்: 40) பெட்டி(உயரம்: 60 காட்சி_பெயர்: \"extra\") பெட்டி(உயரம்: 50))",
        300, 400);
    auto gates = callsOf(named.generated->module(), "zelvo_ui_get_named_state", named.function);
    ASSERT_EQ(gates.size(), 2u);  // the layout's read, then the child's own gate
    EXPECT_EQ(textArg(gates[0], 0), "extra");
    EXPECT_EQ(intArg(gates[0], 1), 1);
    std::set<std::string> blocks;
    // LLVM keeps block names unique by adding digits, so trailing digits are cut off before the
    // names are compared.
    for (llvm::BasicBlock& block : *named.function) blocks.insert(block.getName().rtrim("0123456789").str());
    // Whether the child is hidden is known only at run time, so the column has to branch around
    // its space and merge again afterwards.
    EXPECT_TRUE(blocks.count("col_ch_then") && blocks.count("col_ch_merge"));
}

// A pressable box registers its press where it is drawn, before its
// children, so a pressable child drawn over it comes later and lies on top.
TEST(BoxPaddingStack, PressableBoxRegistersBeforeItsChildren) {
    DrawnAlone nested = drawAlone(
        "பெட்டி(அகலம்: 300 உயரம்: 100 அழுத்தினால்: நிலை_மாற்று(\"a\", 1) "
        "பொத்தான்(\"b\" அழுத்தினால்: நிலை_மாற்று(\"b\", 1)))",
        400, 200);
    auto presses = callsOf(nested.generated->module(), "zelvo_ui_button", nested.function);
    ASSERT_EQ(presses.size(), 2u);
    // The two widths tell the presses apart: the box was given 300, and the button, with no width
    // set, comes out at 100.
    EXPECT_EQ(floatArg(presses[0], 2), 300);  // the box
    EXPECT_EQ(floatArg(presses[1], 2), 100);  // the button inside it
}

// A percentage width is taken once, of what the parent gives: the column
// and the row give a child its share, and the child keeps it.
TEST(BoxPaddingStack, PercentageWidthTakenOnce) {
    DrawnAlone column = drawAlone(
        "நெடுவரிசை(பெட்டி(அகலம்: 50% உயரம்: 40) உரைபெட்டி(அகலம்: 50%) படம்(\"a.png\" அகலம்: 50% உயரம்: 30))", 600,
        400);
    llvm::Module& module = column.generated->module();
    // Half of 600 is 300. If the child took its percentage again from that share, each of these
    // three would be 150. The width is argument 3 of the input call and argument 2 of the other
    // two.
    EXPECT_EQ(floatArg(callsOf(module, "zelvo_draw_box", column.function)[0], 2), 300);
    EXPECT_EQ(floatArg(callsOf(module, "zelvo_ui_input_overlay_named", column.function)[0], 3), 300);
    EXPECT_EQ(floatArg(callsOf(module, "zelvo_draw_image", column.function)[0], 2), 300);

    DrawnAlone row = drawAlone("கிடைவரிசை(பெட்டி(அகலம்: 50% உயரம்: 40) பெட்டி(அகலம்: 100 உயரம்: 40))", 800, 400);
    auto boxes = callsOf(row.generated->module(), "zelvo_draw_box", row.function);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(floatArg(boxes[0], 2), 400);
    // The second box starts where the first one's share ends, at 50% of 800.
    EXPECT_EQ(floatArg(boxes[1], 0), 400);

    // Anywhere else the widget takes its share of what it is given.
    DrawnAlone alone = drawAlone("அடுக்கி(உரைபெட்டி(அகலம்: 25%))", 800, 400);
    EXPECT_EQ(floatArg(callsOf(alone.generated->module(), "zelvo_ui_input_overlay_named", alone.function)[0], 3), 200);
}

// A text worked out in the frame is worked out once; the column measures
// that value and steps past the height of its lines, and the text widget
// draws the same value.
TEST(BoxPaddingStack, LiveTextMeasuredFromItsValue) {
    DrawnAlone column =
        drawAlone("நெடுவரிசை(உரை(நிலை_பெறு_சரம்(\"m\", \"x\")) பெட்டி(அகலம்: 100 உயரம்: 40))", 400, 400);
    llvm::Module& module = column.generated->module();
    auto reads = callsOf(module, "zelvo_ui_get_named_str", column.function);
    auto heights = callsOf(module, "zelvo_text_height", column.function);
    auto texts = callsOf(module, "zelvo_draw_text", column.function);
    ASSERT_EQ(reads.size(), 1u);
    ASSERT_EQ(heights.size(), 1u);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(callsOf(module, "zelvo_text_width", column.function).size(), 1u);
    // This compares the Value pointers, not their contents: measuring and drawing must use the
    // very same computed value.
    EXPECT_EQ(texts[0]->getArgOperand(2), heights[0]->getArgOperand(0));
    auto boxes = callsOf(module, "zelvo_draw_box", column.function);
    ASSERT_EQ(boxes.size(), 1u);
    // The box sits below a text whose height is known only at run time, so its y cannot fold to a
    // constant.
    EXPECT_FALSE(llvm::isa<llvm::Constant>(boxes[0]->getArgOperand(1)));
}
