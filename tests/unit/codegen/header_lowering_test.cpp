// A header met as a statement: title, background, icon and responsive switch.

#include <gtest/gtest.h>

#include <llvm/IR/Verifier.h>

#include "codegen/header_scripts.h"
#include "codegen_fixture.h"
#include "ir_calls.h"

using namespace cg;

namespace {

// Checks how page headers become scripts and runtime calls. The first tests call the script
// builders directly and compare their text. The later ones lower a header or a web application met
// as a statement, verify the module, and read the calls back with the ircalls helpers. This
// function cuts the rgba part out of a background script, closing bracket included, so the colour
// cases need not repeat the surrounding assignment. It relies on the script containing an rgba
// value.
std::string colourPart(const ExpressionPtr& value) {
    std::string script = backgroundScript(value.get());
    auto start = script.find("rgba(");
    return script.substr(start, script.find(')', start) - start + 1);
}

}  // namespace

TEST(HeaderScripts, BackgroundColours) {
    struct Case {
        ExpressionPtr value;
        const char* rgba;
    };
    std::vector<Case> cases;
    cases.push_back({str("#FF0000"), "rgba(255,0,0,1.000000)"});
    // The last two digits are the opacity: hex 80 is 128, and 128 / 255 gives 0.501961. Six digits
    // alone mean fully opaque.
    cases.push_back({str("#FF000080"), "rgba(255,0,0,0.501961)"});
    // The three-digit form is not widened to six digits. It ends up as opaque black, like an
    // unknown colour name.
    cases.push_back({str("#FFF"), "rgba(0,0,0,1.000000)"});
    cases.push_back({expr<ColorExpression>(1, "சிவப்பு", false), "rgba(255,0,0,1.000000)"});
    // The flag tells the two kinds of ColorExpression apart: true for hex digits, false for a
    // colour name.
    cases.push_back({expr<ColorExpression>(1, "#00FF00", true), "rgba(0,255,0,1.000000)"});
    cases.push_back({expr<ColorExpression>(1, "இல்லாதநிறம்", false), "rgba(0,0,0,1.000000)"});
    // A value that is not a colour at all, or no value, gives the light grey default and not
    // black.
    cases.push_back({num("5"), "rgba(245,245,245,1.000000)"});
    cases.push_back({nullptr, "rgba(245,245,245,1.000000)"});
    cases.push_back({str("FF0000"), "rgba(0,0,0,1.000000)"});  // no '#': a colour name
    for (const Case& c : cases) EXPECT_EQ(colourPart(c.value), c.rgba);
    EXPECT_EQ(backgroundScript(nullptr), "document.body.style.backgroundColor = 'rgba(245,245,245,1.000000)';");
}

TEST(HeaderScripts, TextsAreEscapedToShowExactly) {
    EXPECT_EQ(titleScript("என் தளம்"), "document.title = 'என் தளம்';");
    // These are C++ literals, so the escapes look doubled. In the script itself the quote gains
    // one backslash, the backslash becomes two, and the line feed becomes a backslash and an n. An
    // unescaped quote would end the script's string early.
    EXPECT_EQ(titleScript("it's a \\ test\n"), "document.title = 'it\\'s a \\\\ test\\n';");
    EXPECT_NE(faviconScript("a'.png").find("link.href = 'a\\'.png';"), std::string::npos);
}

TEST(HeaderLowering, EachKeyEmitsItsCall) {
    PropertyMap properties;
    properties["இணைய_தலைப்பு"] = str("தளம்");
    properties["பின்னணி"] = str("#FF0000");
    properties["சின்னம்"] = str("icon.png");
    properties["ரெஸ்பான்சிவ்"] = boolean("மெய்");
    auto header = std::make_unique<HeaderNode>("தலைமை", std::move(properties), StatementList{}, ScreenConfig{});
    TestProgram test;
    test.add(std::move(header));
    auto generator = test.generator();
    generator->generate();
    llvm::Module& module = *generator->module;
    EXPECT_FALSE(llvm::verifyModule(module, &llvm::errs()));
    // The scripts are checked by position: title, background, icon. Limiting the search to main
    // keeps calls in other functions out of the count.
    auto scripts = ircalls::callsOf(module, "emscripten_run_script", module.getFunction("main"));
    ASSERT_EQ(scripts.size(), 3u);
    EXPECT_EQ(ircalls::textArg(scripts[0], 0), "document.title = 'தளம்';");
    EXPECT_NE(ircalls::textArg(scripts[1], 0).find("rgba(255,0,0,1.000000)"), std::string::npos);
    EXPECT_NE(ircalls::textArg(scripts[2], 0).find("icon.png"), std::string::npos);
    auto responsive = ircalls::callsOf(module, "zelvo_web_set_responsive");
    ASSERT_EQ(responsive.size(), 1u);
    EXPECT_EQ(ircalls::intArg(responsive[0], 0), 1);

    PropertyMap off;
    off["ரெஸ்பான்சிவ்"] = boolean("பொய்");
    TestProgram quiet;
    quiet.add(std::make_unique<HeaderNode>("தலைமை", std::move(off), StatementList{}, ScreenConfig{}));
    auto second = quiet.generator();
    second->generate();
    // The switch set to false emits no call, and the function is not even declared. A lookup by
    // name therefore gives null, where a declared but uncalled function would not.
    EXPECT_EQ(second->module->getFunction("zelvo_web_set_responsive"), nullptr);
    EXPECT_TRUE(ircalls::callsOf(*second->module, "emscripten_run_script").empty());
}

// A web application inside a block draws a widget-shaped header at (0, 0)
// with the screen size in a web build; a native build never switches to the
// web runtime for it: reaching it is a run-time error.
TEST(HeaderLowering, WebApplicationMetAsAStatement) {
    for (const Target* target : {&kWebTarget, &kNativeTarget}) {
        PropertyMap text;
        text["உரை"] = str("அ");
        // The widget sits in the application's header position and the other parts are null. The
        // tree is built anew for each target because the program takes it over.
        auto app = std::make_unique<WebAppNode>(
            "app", nullptr, std::make_unique<WidgetNode>("உரை", std::move(text), StatementList{}), nullptr, nullptr);
        auto block = std::make_unique<BlockStatement>();
        block->statements.push_back(std::move(app));
        TestProgram test;
        test.add(std::move(block));
        auto generator = test.generator(*target);
        generator->generate();
        llvm::Module& module = *generator->module;
        EXPECT_FALSE(llvm::verifyModule(module, &llvm::errs()));
        // The browser flag decides the expected count: one draw and one width query in main for
        // the web, none for the native build. Both modules must still pass the verifier.
        std::size_t drawn = target->browser ? 1u : 0u;
        EXPECT_EQ(ircalls::callsOf(module, "zelvo_draw_text", module.getFunction("main")).size(), drawn);
        EXPECT_EQ(ircalls::callsOf(module, "zelvo_get_screen_width", module.getFunction("main")).size(), drawn);
    }
}
