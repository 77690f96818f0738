// Text buttons and buttons: the face, the icon, the label and the press,
// read back from the runtime calls they emit.

#include <gtest/gtest.h>

#include "ir_calls.h"
#include "widget_source.h"

using ircalls::callsOf;
using ircalls::floatArg;
using ircalls::intArg;
using ircalls::textArg;

// A label alone gives a face of the widget's own measured size: drawAlone is handed 300 and 100,
// yet the face comes out 60 by 40. The size checks use ASSERT, so a missing call ends the test
// before index 0 is read.
TEST(Buttons, TextButtonDefaults) {
    DrawnAlone drawn = drawAlone("உரைபொத்தான்(\"ab\")", 300, 100);
    llvm::Module& module = drawn.generated->module();
    auto faces = callsOf(module, "zelvo_draw_button", drawn.function);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(floatArg(faces[0], 2), 60);  // measured width
    EXPECT_EQ(floatArg(faces[0], 3), 40);  // measured height
    EXPECT_EQ(floatArg(faces[0], 4), 8);
    EXPECT_EQ(textArg(faces[0], 5), "transparent");
    EXPECT_EQ(textArg(faces[0], 6), "");
    auto texts = callsOf(module, "zelvo_draw_text", drawn.function);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(textArg(texts[0], 2), "ab");
    EXPECT_EQ(textArg(texts[0], 3), "#1E88E5");
    EXPECT_EQ(textArg(texts[0], 5), "center");
    EXPECT_EQ(floatArg(texts[0], 4), 16);
    // The face and the press share one hit test.
    EXPECT_EQ(callsOf(module, "zelvo_ui_button", drawn.function).size(), 1u);
}

// The tree is built by hand, so each property's literal type is chosen here. The weight is a
// number literal but must reach the text call as the string "600".
TEST(Buttons, TextButtonWithIconAndPress) {
    PropertyMap properties;
    properties["உரை"] = std::make_unique<StringLiteral>("ab");
    properties["சின்னம்"] = std::make_unique<StringLiteral>("i.png");
    properties["தடிமன்"] = std::make_unique<NumberLiteral>("600");
    properties["செல்க"] = std::make_unique<StringLiteral>("top");
    WidgetSource button{nullptr, std::make_unique<WidgetNode>("உரைபொத்தான்", std::move(properties), StatementList{})};
    DrawnAlone drawn = drawAlone(std::move(button), 300, 100);
    llvm::Module& module = drawn.generated->module();
    auto images = callsOf(module, "zelvo_draw_image", drawn.function);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(floatArg(images[0], 2), 24);  // H 40 - 16
    EXPECT_EQ(floatArg(images[0], 4), 12);
    EXPECT_EQ(textArg(images[0], 5), "i.png");
    auto texts = callsOf(module, "zelvo_draw_text", drawn.function);
    ASSERT_EQ(texts.size(), 1u);
    // The icon moves the label from "center", as in the test without one, to "left".
    EXPECT_EQ(textArg(texts[0], 5), "left");
    EXPECT_EQ(textArg(texts[0], 6), "600");
    EXPECT_EQ(callsOf(module, "zelvo_ui_button", drawn.function).size(), 1u);
    bool pressBlock = false;
    // LLVM appends a number to a block name that is already taken, so only the prefix is compared.
    // Renaming the block in the generator makes this check fail.
    for (llvm::BasicBlock& block : *drawn.function) pressBlock |= block.getName().starts_with("txtbtn_click_then");
    EXPECT_TRUE(pressBlock);
}

TEST(Buttons, ButtonDefaultsAndStyleChildren) {
    DrawnAlone drawn = drawAlone("பொத்தான்(\"abcdefghij\")", 300, 100);
    llvm::Module& module = drawn.generated->module();
    auto faces = callsOf(module, "zelvo_draw_button", drawn.function);
    ASSERT_EQ(faces.size(), 1u);
    // The ten-character label gives a width of 128, and the text checks below follow from it: the
    // centre is 0 + 128 / 2 = 64 and the room for text is 128 - 16 = 112.
    EXPECT_EQ(floatArg(faces[0], 2), 128);
    EXPECT_EQ(floatArg(faces[0], 4), 10);
    EXPECT_EQ(textArg(faces[0], 5), "#3B82F6");
    auto texts = callsOf(module, "zelvo_draw_text", drawn.function);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(textArg(texts[0], 2), "abcdefghij");
    EXPECT_EQ(textArg(texts[0], 3), "#ffffff");
    EXPECT_EQ(textArg(texts[0], 5), "center");
    EXPECT_EQ(floatArg(texts[0], 0), 64);    // x + W / 2
    EXPECT_EQ(floatArg(texts[0], 7), 112);   // W - 16
}
