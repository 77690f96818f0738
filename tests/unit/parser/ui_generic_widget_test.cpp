// The widget dispatcher and the generic widget: which parser a word selects,
// and how a generic widget files its entries.

#include <gtest/gtest.h>

#include "parser/ui_widget_parts.h"
#include "ui_parse_support.h"

// The word printed is the type stored in the node, which may differ from the word in the source:
// NavigationBar() comes back as அடிப்பகுதி, while Carousel() keeps its own spelling. The @4 after
// எச்சரிக்கை is an alignment set without any entry asking for it, which is how the row tells that
// parser from the generic one used for AlertDialog.
TEST(WidgetDispatch, EachWordReachesItsParser) {
    expectWidgets({
        {"மடிப்பு()", "மடிப்பு"},
        {"விரிவாக்கம்()", "விரிவாக்கம்"},
        {"பங்கு(உரை(\"அ\"))", "நெகிழ்வு[உரை{உரை=\"அ\"}]"},
        {"பிரிப்பான்", "பிரிப்பான்"},
        {"SingleChildScrollView()", "உருளும்பட்டை"},
        {"NavigationBar()", "அடிப்பகுதி"},
        {"NavigationDestination()", "அடி_உருப்படி"},
        {"Tabs()", "தத்தல்"},
        {"Tab()", "தத்தல்_உருப்படி"},
        {"PageView()", "பக்கம்"},
        {"பட்டியல்_காட்சி()", "பட்டியல்_காட்சி"},
        {"கேரோசல்()", "கேரோசல்"},
        {"Carousel()", "Carousel"},
        {"கட்டம்_காட்சி()", "கட்டம்_காட்சி"},
        {"இவெ()", "இவெ"},
        {"அடுக்கி()", "அடுக்கி"},
        {"உரைபொத்தான்(\"அ\")", "உரைபொத்தான்{உரை=\"அ\"}"},
        {"அட்டை()", "அட்டை"},
        {"கடவுமறை(\"அ\")", "கடவுமறை{குறிப்பு=\"அ\"}"},
        {"எச்சரிக்கை()", "எச்சரிக்கை@4"},
        // Only the alert word selects the alert; these are generic widgets.
        {"AlertDialog(தலைப்பு: \"அ\")", "AlertDialog{தலைப்பு=\"அ\"}"},
        {"Dialog()", "Dialog"},
    });
}

TEST(WidgetDispatch, ConditionalWidgetIsTheIfStatement) {
    // The dispatcher returns an IfStatement here, not a WidgetNode, so the test looks at node
    // directly; widget() would throw.
    ParsedWidget parsed = parseWidgetText("எனில் அ:\n    உரை(\"அ\")\n");
    EXPECT_NE(dynamic_cast<IfStatement*>(parsed.node.get()), nullptr);
}

TEST(GenericWidget, PositionalValuesKeyedByPosition) {
    ParsedWidget text = parseWidgetText("உரை(\"வணக்கம்\")");
    EXPECT_EQ(describe(text.node.get()), "உரை{உரை=\"வணக்கம்\"}");
    EXPECT_EQ(text.widget().line, 1);
    EXPECT_EQ(describe(parseWidgetText("\n\nபடம்(\"அ.png\" 100 200)").node.get()),
              "படம்{arg1=100 arg2=200 உரை=\"அ.png\"}");
    EXPECT_EQ(parseWidgetText("\n\nபடம்(\"அ.png\")").widget().line, 3);
}

// A value missing from the expected text was not stored, because describe prints the whole
// property map. Properties appear in the map's order, not the source's, while children keep source
// order.
TEST(GenericWidget, EntriesAndChildren) {
    expectWidgets({
        // A widget word before ':' is a key, not a child.
        {"பொத்தான்(உரை: \"சரி\")", "பொத்தான்{உரை=\"சரி\"}"},
        // Commas are optional and entries may stand on indented lines.
        {"பொத்தான்(\n    அகலம்: 1,\n    உயரம்: 2\n        நிறம்: 3\n)", "பொத்தான்{அகலம்=1 உயரம்=2 நிறம்=3}"},
        // A later key replaces the earlier value.
        {"பொத்தான்(அ: 1 அ: 2)", "பொத்தான்{அ=2}"},
        // Header and body words inside an entry list are widgets.
        {"பொத்தான்(தலைமை(அ: 1) குமரி())", "பொத்தான்[தலைமை{அ=1} குமரி]"},
        {"பொத்தான்(பக்கம்())", "பொத்தான்[பக்கம்]"},
        // The box-style word is a style block here, a widget in a column.
        {"பொத்தான்(பெட்டி_பாணி(அகலம்: 5))", "பொத்தான்{style_அகலம்=5}"},
        {"நெடுவரிசை(பெட்டி_பாணி(அகலம்: 5))", "நெடுவரிசை[பெட்டி_பாணி{அகலம்=5}]"},
        // The carousel words are no widget start: here they are a call.
        {"பொத்தான்(கேரோசல்(1))", "பொத்தான்{உரை=call}"},
        // A second list adds children after those of the first.
        {"பொத்தான்(உரை(\"அ\"))\n    (உரை(\"ஆ\") உரை(\"இ\"))", "பொத்தான்[உரை{உரை=\"அ\"} உரை{உரை=\"ஆ\"} உரை{உரை=\"இ\"}]"},
    });
}

// Line ends and indentation after a widget are left alone unless a second
// list follows them: a widget that ends an indented block leaves the block's
// DEDENT to the block.
TEST(GenericWidget, LayoutStaysWhenNoSecondListFollows) {
    // Looking for a second list means looking past the line end and the indentation. Here a name
    // follows instead of '(', so the cursor must be back on the NEWLINE.
    ParsedWidget parsed = parseWidgetText("பொத்தான்(அ: 1)\n    அ\n");
    EXPECT_EQ(parsed.next().type, TokenType::NEWLINE);
    // If the inner உரை consumed the DEDENT that ends the எனில் block, the block would not know it
    // had ended and the second உரை could not become a sibling of the condition.
    expectWidgets({
        {"நெடுவரிசை(\n    எனில் காட்டு:\n        உரை(\"அ\")\n    உரை(\"ஆ\")\n)", "நெடுவரிசை[if உரை{உரை=\"ஆ\"}]"},
    });
    ParsedWidget conditional = parseWidgetText("எனில் காட்டு:\n    உரை(\"அ\")\nஅ");
    auto* branch = dynamic_cast<IfStatement*>(conditional.node.get());
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->thenBranch->statements.size(), 1u);
}

TEST(GenericWidget, Errors) {
    expectWidgetErrors({
        {"பொத்தான்\n\n அ", "ஸெவோ-203", 1},
        {"பொத்தான்(அ: 1\n\n", "ஸெவோ-201", 3},
        {"பொத்தான்(அடையாளம் \"அ\")", "ஸெவோ-202", 1},
        {"பொத்தான்(அ: 1)(உரை(\"அ\")\n", "ஸெவோ-204", 1},
        {"பொத்தான்(\nஅ 1 :)", "ஸெவோ-201", 2},
    });
}

TEST(GenericWidget, PositionalValueThatFailsToConvertIsDropped) {
    // The padding inside the call cannot read an amount beyond the range of
    // its number; the value is dropped and the widget still comes back.
    ParsedWidget parsed = parseWidgetText("பொத்தான்(f(உள்_இவெ(1" + std::string(60, '0') + ")))");
    EXPECT_EQ(describe(parsed.node.get()), "பொத்தான்");
}

// --- Style blocks ------------------------------------------------------------

TEST(TextStyleBlock, FillsTheTextStyle) {
    // Entries go to two places. Size, align, font and footnote fill textStyle and leave no
    // property, அகலம் becomes a style_ property, நிறம் does both, and an unknown key is dropped
    // together with its value.
    ParsedWidget parsed = parseWidgetText(
        "உரை(\"அ\" உரைபாணி(நிறம்: \"#ff0000\" அளவு: 24 சீரமைப்பு: \"மையம்\"\n"
        "    எழுத்துரு: \"Noto\" அடிக்குறிப்பு: மெய் அகலம்: 10 தெரியாதது: 1))");
    const TextStyle& style = parsed.widget().textStyle;
    EXPECT_EQ(style.colour, "#ff0000");
    EXPECT_FLOAT_EQ(style.size, 24.0f);
    EXPECT_EQ(style.align, "மையம்");
    EXPECT_EQ(style.font, "Noto");
    EXPECT_TRUE(style.footnote);
    EXPECT_EQ(describe(parsed.node.get()), "உரை{style_அகலம்=10 style_நிறம்=#ff0000 உரை=\"அ\"}");
}

// textStyle.align is a text inside the style, while alignment is the widget's own enum; they are
// set by different entries. The animation pointer stays null until a block is read, unlike an
// empty block, which creates a node.
TEST(TextStyleBlock, DefaultsWithoutABlock) {
    ParsedWidget parsed = parseWidgetText("உரை(\"அ\")");
    const WidgetNode& widget = parsed.widget();
    EXPECT_EQ(widget.textStyle.colour, "#000000");
    EXPECT_FLOAT_EQ(widget.textStyle.size, 16.0f);
    EXPECT_EQ(widget.textStyle.weight, "normal");
    EXPECT_EQ(widget.textStyle.align, "left");
    EXPECT_EQ(widget.textStyle.font, "");
    EXPECT_FALSE(widget.textStyle.footnote);
    EXPECT_EQ(widget.alignment, சீரமைப்பு_வகை::TopLeft);
    EXPECT_EQ(widget.animation, nullptr);
}

TEST(TextStyleBlock, WeightAndColourForms) {
    struct Case {
        const char* value;
        const char* weight;
    };
    // Each value is pasted into the source as it stands, so the text cases carry their own quotes.
    // Words are mapped to a number, a whole number is kept as written, and 1.5 is not accepted,
    // which leaves the default "normal".
    for (const Case& c : std::initializer_list<Case>{
             {"\"bold\"", "700"}, {"\"தடிமனான\"", "700"}, {"\"மெல்லிய\"", "400"}, {"600", "600"}, {"1.5", "normal"}}) {
        std::string source = std::string("உரை(உரைபாணி(தடிமன்: ") + c.value + "))";
        EXPECT_EQ(parseWidgetText(source).widget().textStyle.weight, c.weight) << c.value;
    }
    // A member access gives the member's name and a bare name gives itself; neither is checked
    // against a list of colours.
    EXPECT_EQ(parseWidgetText("உரை(உரைபாணி(நிறம்: நிறம்.சிவப்பு))").widget().textStyle.colour, "சிவப்பு");
    EXPECT_EQ(parseWidgetText("உரை(உரைபாணி(நிறம்: முதன்மை))").widget().textStyle.colour, "முதன்மை");
    // The later entry wins. In the next line the quoted word is a text, not a boolean, so the flag
    // keeps its default.
    EXPECT_FALSE(parseWidgetText("உரை(உரைபாணி(அடிக்குறிப்பு: மெய் அடிக்குறிப்பு: பொய்))").widget().textStyle.footnote);
    EXPECT_FALSE(parseWidgetText("உரை(உரைபாணி(அடிக்குறிப்பு: \"மெய்\"))").widget().textStyle.footnote);
}

TEST(TextStyleBlock, Errors) {
    expectWidgetErrors({
        {"உரை(உரைபாணி(\n: 1))", "ஸெவோ-252", 2},
        {"உரை(உரைபாணி(\"நிறம்\": 1))", "ஸெவோ-252", 1},
        {"உரை(உரைபாணி அளவு)", "ஸெவோ-203", 1},
        {"உரை(\nஉரைபாணி(அளவு 5))", "ஸெவோ-202", 2},
        {"உரை(உரைபாணி(\nஅளவு: 5\n", "ஸெவோ-204", 1},
    });
}

// Each style word accepts its own set of keys and may rename them before adding style_:
// பெட்டிபின்னணி is filed as style_பின்னணி, and அளவு in a button style as style_உயரம். Unknown keys
// vanish, and so does a surplus value such as the 2 in மூலை: 1 2.
TEST(StyleBlocks, KeysAreFiledWithThePrefix) {
    expectWidgets({
        {"பொத்தான்(பெட்டி_பாணி(பெட்டிபின்னணி: \"#333333\", வளைவு: 8))",
         "பொத்தான்{style_பின்னணி=#333333 style_வளைவு=8}"},
        // In a button style அளவு is a height word.
        {"பொத்தான்(பொ_பாணி(அளவு: 40 பின்னணி: 1 எழுத்து_நிறம்: 2 உரைசீரமைப்பு: 3 தெரியாதது: 4))",
         "பொத்தான்{style_உயரம்=40 style_உரைசீரமைப்பு=3 style_எழுத்து_நிறம்=2 style_பின்னணி=1}"},
        // பாணி with a word other than the text-button style files nothing.
        {"பொத்தான்(பாணி: அ)", "பொத்தான்{உரை=அ}"},
        {"பொத்தான்(பாணி: உரைபொ_பாணி(மூலை: 1 2))", "பொத்தான்{style_மூலை=1}"},
        // Generic search styles take no shadow; generic alert styles do.
        {"பொத்தான்(தேடல்_பாணி(உயரம்: 4 நிழல்: 1))", "பொத்தான்{style_உயரம்=4}"},
        {"பொத்தான்(எச்சரிக்கை_பாணி(நிழல்: 1))", "பொத்தான்{style_நிழல்=1}"},
        {"பொத்தான்(வில்லை_பாணி(பாணி: 1))", "பொத்தான்{style_பாணி=1}"},
    });
}

// The number after @ is the enum value. In a dotted name the last member decides, so அ.ஆ.கீழ்_வலது
// gives 8. A quoted or unknown word changes nothing, which is why the fourth row keeps the 4 set
// earlier, and none of these entries leaves a property behind.
TEST(AlignmentEntry, WordsSetTheAlignment) {
    expectWidgets({
        {"பொத்தான்(சீரமைப்பு: மையம்)", "பொத்தான்@4"},
        {"பொத்தான்(சீரமைப்பு: அ.ஆ.கீழ்_வலது)", "பொத்தான்@8"},
        {"பொத்தான்(சீரமைப்பு: \"மையம்\")", "பொத்தான்"},
        {"பொத்தான்(சீரமைப்பு: மையம் சீரமைப்பு: தெரியாதது)", "பொத்தான்@4"},
        {"பொத்தான்(உரைசீரமைப்பு: மேல்_வலது)", "பொத்தான்@2"},
    });
}

// --- Press handlers ----------------------------------------------------------

TEST(PressHandler, ExpressionOrStatements) {
    // The colon form files one expression as a property, leaving pressActions empty; the next case
    // shows that statements in parentheses do the reverse.
    ParsedWidget expression = parseWidgetText("பொத்தான்(அழுத்தினால்: f())");
    EXPECT_EQ(describe(expression.node.get()), "பொத்தான்{அழுத்தினால்=call}");
    EXPECT_TRUE(expression.widget().pressActions.empty());

    ParsedWidget oneLine = parseWidgetText("பொத்தான்(அழுத்தினால்(அச்சிடு(\"அ\")))");
    EXPECT_EQ(oneLine.widget().pressActions.size(), 1u);
    EXPECT_TRUE(oneLine.widget().properties.empty());

    // Handlers accumulate: two statements from the first and one from the second make three, and
    // index 2 must come from the second handler.
    ParsedWidget block = parseWidgetText(
        "பொத்தான்(அழுத்தினால்(\n    அச்சிடு(\"அ\")\n    அச்சிடு(\"ஆ\")\n) அழுத்தினால்(அச்சிடு(\"இ\")))");
    ASSERT_EQ(block.widget().pressActions.size(), 3u);
    EXPECT_NE(dynamic_cast<PrintStatement*>(block.widget().pressActions[2].get()), nullptr);

    // A bare name in parentheses is an expression, not a statement, so it is no press action. The
    // property from the second handler is the one that remains.
    ParsedWidget name = parseWidgetText("பொத்தான்(அழுத்தினால்(\n    f\n) அழுத்தினால்: g)");
    EXPECT_EQ(describe(name.node.get()), "பொத்தான்{அழுத்தினால்=g}");
}

// The same handler text is read in two ways. The button treats the insert word as the start of a
// statement and gets one press action, while the list tile reads it as an expression and files it
// as a property. It prints as "expr" because valueText has no name for that node.
TEST(PressHandler, DatabaseWordsStartStatementsOnlyOutsideAListTile) {
    const char* handler = "(அழுத்தினால்(நிகழ்நேர.தரவுசேர்(\"பாதை\") {அ: 1}))";
    ParsedWidget generic = parseWidgetText(std::string("பொத்தான்") + handler);
    EXPECT_EQ(generic.widget().pressActions.size(), 1u);
    ParsedWidget tile = parseWidgetText(std::string("பட்டியல்_உருப்படி") + handler);
    EXPECT_TRUE(tile.widget().pressActions.empty());
    EXPECT_EQ(describe(tile.node.get()), "பட்டியல்_உருப்படி{அழுத்தினால்=expr}");
}

TEST(PressHandler, Errors) {
    expectWidgetErrors({
        {"பொத்தான்(அழுத்தினால் f)", "ஸெவோ-202", 1},
        {"பொத்தான்(அழுத்தினால்(\n f g))", "ஸெவோ-204", 1},
        {"பொத்தான்(\nஅழுத்தினால்(அச்சிடு(\"அ\")\n", "ஸெவோ-204", 2},
    });
}

// --- Animation ---------------------------------------------------------------

TEST(AnimationBlock, ReadsItsSettings) {
    ParsedWidget bare = parseWidgetText("பொத்தான்(அசைவூட்டம்())");
    const WidgetNode& empty = bare.widget();
    ASSERT_NE(empty.animation, nullptr);
    EXPECT_FLOAT_EQ(empty.animation->duration, 0.0f);
    EXPECT_EQ(empty.animation->curve, "linear");
    EXPECT_EQ(empty.animation->trigger, "");
    EXPECT_TRUE(empty.animation->numericTargets.empty());
    EXPECT_TRUE(empty.animation->textTargets.empty());

    ParsedWidget full = parseWidgetText(
        "பொத்தான்(அசைவூட்டம்(\n    காலம்: 300, வகை: \"ease\"\n    நிலைமை: \"hover\"\n"
        "    இலக்கு: (அகலம்: 100 நிறம்: \"#fff\" பெயர்: பெரிது அகலம்: 120)\n))");
    const AnimationNode& animation = *full.widget().animation;
    EXPECT_FLOAT_EQ(animation.duration, 300.0f);
    EXPECT_EQ(animation.curve, "ease");
    EXPECT_EQ(animation.trigger, "hover");
    // The value's form decides the map: numbers go to numericTargets, texts to textTargets, and
    // the bare name பெரிது to neither. The repeated அகலம் leaves 120, not 100.
    EXPECT_EQ(animation.numericTargets, (std::map<std::string, float>{{"அகலம்", 120.0f}}));
    EXPECT_EQ(animation.textTargets, (std::map<std::string, std::string>{{"நிறம்", "#fff"}}));
}

TEST(AnimationBlock, ValuesOfTheWrongFormAreSkipped) {
    // The node is moved out by value because the parsed widget holding it is a temporary that is
    // gone once the lambda returns.
    auto animationOf = [](const std::string& list) {
        return std::move(*parseWidgetText("பொத்தான்(அசைவூட்டம்(" + list + "))").widget().animation);
    };
    EXPECT_FLOAT_EQ(animationOf("காலம்: \"நீண்ட\"").duration, 0.0f);
    EXPECT_EQ(animationOf("நிலைமை: சுட்டி_மேல்").trigger, "");
    EXPECT_EQ(animationOf("வகை: எளிது").curve, "எளிது");
    // An unknown key loses its value's first token only.
    EXPECT_FLOAT_EQ(animationOf("வேகம்: 5 காலம்: 2").duration, 2.0f);
    EXPECT_FLOAT_EQ(animationOf("வேகம்: f காலம்: 7").duration, 7.0f);

    // A second block replaces the first as a whole, so 2 remains.
    ParsedWidget twice = parseWidgetText("பொத்தான்(அசைவூட்டம்(காலம்: 1) அசைவூட்டம்(காலம்: 2))");
    EXPECT_FLOAT_EQ(twice.widget().animation->duration, 2.0f);
}

// A number given for வகை is reported, whereas the test above shows a wrongly typed காலம் or நிலைமை
// being passed over with its default kept.
TEST(AnimationBlock, Errors) {
    expectWidgetErrors({
        {"பொத்தான்(\nஅசைவூட்டம் காலம்)", "ஸெவோ-203", 2},
        {"பொத்தான்(அசைவூட்டம்(\nவகை: 3))", "ஸெவோ-262", 2},
        {"பொத்தான்(அசைவூட்டம்(காலம் 3))", "ஸெவோ-202", 1},
        {"பொத்தான்(அசைவூட்டம்(இலக்கு 3))", "ஸெவோ-203", 1},
        {"பொத்தான்(அசைவூட்டம்(\nகாலம்: 3\n", "ஸெவோ-204", 1},
    });
}

TEST(AnimationBlock, TargetSetReaderFillsOneSlotPerWord) {
    // The tokens are written by hand so that the words arrive with their own token types and the
    // reader can be called without a widget around it. The ':' is left out after ANIM_COLOR, and
    // the IDENTIFIER stands for a word the reader has no slot for.
    std::vector<Token> tokens = {
        {TokenType::TARGET, "இலக்கு", 1}, {TokenType::LPAREN, "(", 1},  {TokenType::GROW, "விரிவு", 1},
        {TokenType::COLON, ":", 1},       {TokenType::NUMBER, "2", 1},  {TokenType::ANIM_COLOR, "நிறம்", 1},
        {TokenType::STRING, "#fff", 1},   {TokenType::IDENTIFIER, "அ", 1}, {TokenType::ANIM_RADIUS, "வளைவு", 1},
        {TokenType::RPAREN, ")", 1},      {TokenType::IDENTIFIER, "பின்", 1}, {TokenType::END_OF_FILE, "", 1},
    };
    Parser parser(tokens, "", "சோதனை.ஸெல்வோ");
    AnimationTargets targets = parser.parseAnimationTarget();
    // A slot index is the distance of the token type from CLEAR, so CLEAR itself is slot 0. This
    // depends on the enum order: moving these token types or putting others between them shifts
    // the slots.
    auto slot = [](TokenType word) { return static_cast<int>(word) - static_cast<int>(TokenType::CLEAR); };
    EXPECT_EQ(targets.numbers[slot(TokenType::GROW)], 2.0f);
    // A word without a value still fills its slot, with 0. CLEAR does not occur in the list, so
    // its slot stays empty; the two cases must remain distinguishable.
    EXPECT_EQ(targets.numbers[slot(TokenType::ANIM_RADIUS)], 0.0f);
    EXPECT_FALSE(targets.numbers[slot(TokenType::CLEAR)].has_value());
    EXPECT_EQ(targets.colour, "#fff");
    // Reading stops just after the ')'. With a name ahead instead of a list, parseProperties
    // returns an empty map rather than a report.
    EXPECT_EQ(parser.peek().value, "பின்");
    EXPECT_TRUE(parser.parseProperties().empty());
}
