// The widgets with parsers of their own: expanded, flexible, spacer,
// divider, the arranging widgets, the box widgets, lists and grids,
// navigation, text button and snack bar.

#include <gtest/gtest.h>

#include "ui_parse_support.h"

// The expected text is the widget type, its properties in braces and its children in square
// brackets; the properties needn't stand in source order. பங்கு is stored under the name flex.
// When a key comes twice, as அ with 1 and then 2, the later value replaces the earlier one.
TEST(ExpandedWidget, SharedEntryListShape) {
    expectWidgets({
        {"விரிவாக்கம்()", "விரிவாக்கம்"},
        {"விரிவாக்கம்(பங்கு: 2 உரை(\"அ\"))", "விரிவாக்கம்{flex=2}[உரை{உரை=\"அ\"}]"},
        // Tokens that start nothing are passed over; keys need no commas.
        {"விரிவாக்கம்(5 \"அ\" அ: 1, அ: 2 பாணி: 3)", "விரிவாக்கம்{அ=2 பாணி=3}"},
        {"விரிவாக்கம்(பக்கம்())", "விரிவாக்கம்[பக்கம்]"},
        // The trailing list may start on a deeper line and hands every
        // entry to the dispatcher.
        {"விரிவாக்கம்()\n        (உரை(\"அ\") அ(1))", "விரிவாக்கம்[உரை{உரை=\"அ\"} அ{உரை=1}]"},
    });
    // The animation is a field of the widget and not a child, so it's read directly. The second
    // entry overwrites the first and 2 stays.
    ParsedWidget twice = parseWidgetText("விரிவாக்கம்(அசைவூட்டம்(காலம்: 1) அசைவூட்டம்(காலம்: 2))");
    EXPECT_FLOAT_EQ(twice.widget().animation->duration, 2.0f);
    // The cast checks the class of the node, which the expected texts above don't state.
    EXPECT_NE(dynamic_cast<const ExpandedNode*>(twice.node.get()), nullptr);
}

TEST(ExpandedWidget, Errors) {
    expectWidgetErrors({
        {"விரிவாக்கம்\nஅ", "ஸெவோ-203", 1},
        {"விரிவாக்கம்(\nபங்கு 2)", "ஸெவோ-202", 2},
        {"விரிவாக்கம்(அ: 1\n", "ஸெவோ-204", 1},
        {"விரிவாக்கம்()\n(\nஉரை(\"அ\")\n", "ஸெவோ-204", 2},
    });
}

// What follows the first bracket chooses the form: children fill that one list, while a property
// there moves the children to a second list. The number after @ is the alignment, which row and
// column read differently: a quoted மையம் gives 4 in a row and nothing in a column, and இடது gives
// 3 in a row and nothing in a column. A value that isn't understood is skipped, so 5 followed by
// கீழ்_மையம் gives 7.
TEST(ArrangingWidgets, ChildFormAndPropertyForm) {
    expectWidgets({
        {"நெடுவரிசை(உரை(\"அ\") உரை(\"ஆ\"))", "நெடுவரிசை[உரை{உரை=\"அ\"} உரை{உரை=\"ஆ\"}]"},
        {"நெடுவரிசை(சீரமைப்பு: மையம்)(உரை(\"அ\"))", "நெடுவரிசை@4[உரை{உரை=\"அ\"}]"},
        {"நெடுவரிசை(சீரமைப்பு: \"மையம்\")", "நெடுவரிசை"},
        {"கிடைவரிசை(சீரமைப்பு: \"மையம்\")", "கிடைவரிசை@4"},
        {"கிடைவரிசை(சீரமைப்பு: இடது)", "கிடைவரிசை@3"},
        {"நெடுவரிசை(சீரமைப்பு: இடது)", "நெடுவரிசை"},
        {"நெடுவரிசை(சீரமைப்பு: 5 சீரமைப்பு: கீழ்_மையம்)", "நெடுவரிசை@7"},
        {"நெடுவரிசை(அகலம்: 100)(உரை(\"அ\"))", "நெடுவரிசை{அகலம்=100}[உரை{உரை=\"அ\"}]"},
        {"கிடைவரிசை(பின்னணி: சிவப்பு)", "கிடைவரிசை{பின்னணி=சிவப்பு}"},
        {"கிடைவரிசை(அகலம்: 1 அ)", "கிடைவரிசை{அகலம்=1}"},
        {"அடுக்கி(சீரமைப்பு: மையம் அகலம்: 5)\n    (உரை(\"அ\"))", "அடுக்கி{அகலம்=5}@4[உரை{உரை=\"அ\"}]"},
        {"மடிப்பு(அசைவூட்டம்() உயரம்: 2)", "மடிப்பு{உயரம்=2}"},
        {"மடிப்பு(உரை(\"அ\"))", "மடிப்பு[உரை{உரை=\"அ\"}]"},
    });
    ParsedWidget column = parseWidgetText("நெடுவரிசை(உரை(\"அ\"))(உரை(\"ஆ\"))");
    EXPECT_NE(dynamic_cast<const ColumnNode*>(column.node.get()), nullptr);
    // The column leaves its line at 0, unlike the carousel further down, which stores the line it
    // starts on.
    EXPECT_EQ(column.widget().line, 0);
    EXPECT_EQ(column.next().type, TokenType::LPAREN);  // the child form has no second list
}

// A column is stricter than a row about a stray name after a property: அகலம்: 1 அ fails here as a
// key without its colon, while the row above drops the name.
TEST(ArrangingWidgets, Errors) {
    expectWidgetErrors({
        // A line break after '(' selects the child form.
        {"நெடுவரிசை(\n    சீரமைப்பு: மையம்\n)", "ஸெவோ-203", 2},
        // பின்னணி is no key word for a column: it is handed on as a child.
        {"நெடுவரிசை(பின்னணி: சிவப்பு)", "ஸெவோ-203", 1},
        {"நெடுவரிசை(அகலம்: 1 அ)", "ஸெவோ-202", 1},
        {"நெடுவரிசை(சீரமைப்பு மையம்)", "ஸெவோ-202", 1},
        // A section word is reported at the line of the child before it,
        // which a dedicated widget leaves at 0.
        {"நெடுவரிசை(குமரி)", "ஸெவோ-204", 1},
        {"நெடுவரிசை(\nஉரை(\"அ\")\nகுமரி)", "ஸெவோ-204", 2},
        {"நெடுவரிசை(\nவிரிவாக்கம்()\nவரையறை)", "ஸெவோ-204", 0},
        {"நெடுவரிசை(அகலம்: 1)(\n\nதலைமை)", "ஸெவோ-204", 1},
        {"கிடைவரிசை(அகலம்: 1)(\n\nஉரை(\"அ\")\n", "ஸெவோ-204", 1},
        {"கிடைவரிசை(உரை(\"அ\")\n", "ஸெவோ-204", 1},
    });
}

// Alignment as the first entry of the first list is taken out and gives @4; after அகலம் it stays
// an ordinary property. A plain பின்னணி is dropped, but பெட்டிபின்னணி inside பெட்டி_பாணி is stored
// as பின்னணி. The handler may follow a colon or stand in brackets. In the last row the children of
// both lists end up in one sequence, first list first.
TEST(BoxWidgets, Container) {
    expectWidgets({
        {"பெட்டி(சீரமைப்பு: மையம்)(அகலம்: 100 உரை(\"அ\"))", "பெட்டி{அகலம்=100}@4[உரை{உரை=\"அ\"}]"},
        {"பெட்டி(அகலம்: 100 சீரமைப்பு: மையம்)", "பெட்டி{அகலம்=100 சீரமைப்பு=மையம்}"},
        {"பெட்டி(பெட்டி_பாணி(பெட்டிபின்னணி: \"#333333\" வளைவு: 8))", "பெட்டி{பின்னணி=#333333 வளைவு=8}"},
        {"பெட்டி(பின்னணி: சிவப்பு)", "பெட்டி"},
        {"பெட்டி(விகிதம்: 1.5)", "பெட்டி{ratio=1.5}"},
        {"பெட்டி(அழுத்தினால்(\n    f()\n))", "பெட்டி{அழுத்தினால்=call}"},
        {"பெட்டி(அழுத்தினால்: f)", "பெட்டி{அழுத்தினால்=f}"},
        {"பெட்டி(பக்கம்() உயரம்: 3)(உரை(\"அ\"))", "பெட்டி{உயரம்=3}[பக்கம் உரை{உரை=\"அ\"}]"},
    });
    EXPECT_NE(dynamic_cast<const ContainerNode*>(parseWidgetText("பெட்டி()").node.get()), nullptr);
}

TEST(BoxWidgets, PaddingAndSizedBox) {
    // A leading bare number is stored twice, as the property அளவு and as the float amount.
    ParsedWidget padding = parseWidgetText("உள்_இவெ(16 உரை(\"அ\"))");
    EXPECT_EQ(describe(padding.node.get()), "உள்_இவெ{அளவு=16}[உரை{உரை=\"அ\"}]");
    EXPECT_FLOAT_EQ(dynamic_cast<const PaddingNode&>(*padding.node).amount, 16.0f);

    // Returns the amount by value, because the parsed node is destroyed when the lambda ends.
    auto amountOf = [](const std::string& source) {
        ParsedWidget parsed = parseWidgetText(source);
        return dynamic_cast<const PaddingNode&>(*parsed.node).amount;
    };
    EXPECT_FLOAT_EQ(amountOf("உள்_இவெ(அளவு: 8)"), 8.0f);
    // A name isn't a number, so amount stays 0, although the property keeps the text x, as the
    // table below shows.
    EXPECT_FLOAT_EQ(amountOf("உள்_இவெ(அளவு: x)"), 0.0f);
    // Of two bare numbers the later one counts.
    EXPECT_FLOAT_EQ(amountOf("உள்_இவெ(8 12)"), 12.0f);
    EXPECT_FLOAT_EQ(amountOf("உள்_இவெ()"), 0.0f);

    expectWidgets({
        {"உள்_இவெ(அளவு: x)", "உள்_இவெ{அளவு=x}"},
        // No animation entry: the animation's own list holds the padding's
        // properties and its ')' closes the padding.
        {"உள்_இவெ(அசைவூட்டம்(காலம்: 5) உரை(\"அ\"))", "உள்_இவெ{காலம்=5}"},
        {"இவெ(உயரம்: 20)", "இவெ{உயரம்=20}"},
        {"இவெ(உரை: 1 உரை(\"அ\"))", "இவெ{உரை=1}[உரை{உரை=\"அ\"}]"},
    });
}

TEST(BoxWidgets, Errors) {
    expectWidgetErrors({
        {"பெட்டி(சீரமைப்பு: மையம், அகலம்: 100)", "ஸெவோ-204", 1},
        {"பெட்டி(சீரமைப்பு: மையம்)\n(அகலம்: 1)", "ஸெவோ-203", 1},
        {"பெட்டி(சீரமைப்பு: மையம்)(அகலம்: 1\n\n", "ஸெவோ-204", 3},
        {"பெட்டி(\nபெட்டி_பாணி அ)", "ஸெவோ-203", 2},
        {"பெட்டி(\nபெட்டி_பாணி(அ: 1\n", "ஸெவோ-204", 2},
        {"பெட்டி(விகிதம் 1)", "ஸெவோ-202", 1},
        {"பெட்டி(\nஅழுத்தினால்(f g))", "ஸெவோ-204", 2},
        {"உள்_இவெ\n(8)", "ஸெவோ-203", 1},
        {"இவெ(அ: 1", "ஸெவோ-204", 1},
    });
}

TEST(FlexWidgets, FlexibleSpacerDivider) {
    // Reads the integer field and not the property. The field is 1 when the factor is missing or
    // isn't a number, like n; பங்கு and விகிதம் both set it.
    auto flexOf = [](const std::string& source) {
        ParsedWidget parsed = parseWidgetText(source);
        return dynamic_cast<const FlexibleNode&>(*parsed.node).flex;
    };
    EXPECT_EQ(flexOf("நெகிழ்வு(பங்கு: 3 உரை(\"அ\"))"), 3);
    EXPECT_EQ(flexOf("நெகிழ்வு(உரை(\"அ\"))"), 1);
    EXPECT_EQ(flexOf("நெகிழ்வு(பங்கு: n)"), 1);
    EXPECT_EQ(flexOf("நெகிழ்வு(விகிதம்: 2)"), 2);

    // A factor given as a name is kept as the property flex=n though the field stays 1. The spacer
    // stores அளவு under the height key, so 10 becomes உயரம்=10. It keeps பங்கு as flex, while the
    // divider drops it.
    expectWidgets({
        {"நெகிழ்வு(பங்கு: 3 உரை(\"அ\"))", "நெகிழ்வு{flex=3}[உரை{உரை=\"அ\"}]"},
        {"நெகிழ்வு(விகிதம்: n)", "நெகிழ்வு{flex=n}"},
        {"வெற்றிடம்(அளவு: 10)", "வெற்றிடம்{உயரம்=10}"},
        {"வெற்றிடம்(பங்கு: 1 அகலம்: 2 அ: 3)", "வெற்றிடம்{flex=1 அ=3 அகலம்=2}"},
        {"பிரிப்பான்(நிறம்: \"#333333\" உயரம்: 1)", "பிரிப்பான்{உயரம்=1 நிறம்=#333333}"},
        {"பிரிப்பான்(பாணி: 1 பங்கு: 2)", "பிரிப்பான்{பாணி=1}"},
    });
    // Without '(' a spacer takes nothing more.
    ParsedWidget bare = parseWidgetText("வெற்றிடம்\nஉரை(\"அ\")");
    EXPECT_EQ(describe(bare.node.get()), "வெற்றிடம்");
    EXPECT_EQ(bare.next().type, TokenType::NEWLINE);
    // A widget inside a spacer's list is no child: its ')' closes the list.
    ParsedWidget inner = parseWidgetText("வெற்றிடம்(உரை(\"அ\") அகலம்: 2)");
    EXPECT_EQ(describe(inner.node.get()), "வெற்றிடம்");
    // The parser stopped right after the inner bracket, so அகலம் is still unread and the spacer
    // has no width.
    EXPECT_EQ(inner.next().type, TokenType::WIDTH);
}

TEST(FlexWidgets, Errors) {
    expectWidgetErrors({
        {"நெகிழ்வு அ", "ஸெவோ-203", 1},
        {"நெகிழ்வு(விகிதம் 2)", "ஸெவோ-202", 1},
        {"நெகிழ்வு()(\nஉரை(\"அ\")\n", "ஸெவோ-204", 1},
        {"வெற்றிடம்(\nகுமரி)", "ஸெவோ-204", 1},
        {"வெற்றிடம்(\n\nஅகலம் 2)", "ஸெவோ-202", 3},
        {"பிரிப்பான்(\nநிறம்: 1\n", "ஸெவோ-204", 1},
    });
}

TEST(ListWidgets, ListViewAndGridView) {
    ParsedWidget carousel = parseWidgetText("\nசுழலி(உரை(\"அ\") உரை(\"ஆ\"))");
    EXPECT_EQ(describe(carousel.node.get()), "சுழலி[உரை{உரை=\"அ\"} உரை{உரை=\"ஆ\"}]");
    EXPECT_NE(dynamic_cast<const ListViewNode*>(carousel.node.get()), nullptr);
    EXPECT_EQ(carousel.widget().line, 2);

    // In the first list of a grid இவெ isn't a child but the gap: its உயரம் 8 becomes
    // முதன்மை_இடைவெளி and its அகலம் 4 becomes குறுக்கு_இடைவெளி. In the second list the same word
    // is an ordinary child. The spelling இவே is read as a gap too; its அளவு is kept, and the 9
    // with no key is passed over.
    expectWidgets({
        {"பட்டியல்_காட்சி(உயரம்: 300)(உரை(\"அ\"))", "பட்டியல்_காட்சி{உயரம்=300}[உரை{உரை=\"அ\"}]"},
        {"பட்டியல்_காட்சி(உரை: \"அ\")", "பட்டியல்_காட்சி{உரை=\"அ\"}"},
        {"பட்டியல்_காட்சி()(குமரி())", "பட்டியல்_காட்சி[குமரி]"},
        {"கட்டம்_காட்சி(குறுக்கு_எண்ணிக்கை: 2 இவெ(உயரம்: 8 அகலம்: 4))(உரை(\"அ\"))",
         "கட்டம்_காட்சி{குறுக்கு_இடைவெளி=4 குறுக்கு_எண்ணிக்கை=2 முதன்மை_இடைவெளி=8}[உரை{உரை=\"அ\"}]"},
        {"கட்டம்_காட்சி(இவே(அளவு: 8 9))", "கட்டம்_காட்சி{அளவு=8}"},
        {"கட்டம்_காட்சி()(இவெ(உயரம்: 1))", "கட்டம்_காட்சி[இவெ{உயரம்=1}]"},
    });
}

TEST(ListWidgets, Errors) {
    expectWidgetErrors({
        {"பட்டியல்_காட்சி\nஅ", "ஸெவோ-203", 1},
        {"கட்டம்_காட்சி(இவெ\nஅ)", "ஸெவோ-203", 1},
        {"கட்டம்_காட்சி(இவெ(அ: 1\n\n", "ஸெவோ-204", 3},
        {"கட்டம்_காட்சி()(\nகுமரி())", "ஸெவோ-204", 1},
        {"பட்டியல்_காட்சி(அ: 1", "ஸெவோ-204", 1},
    });
}

// Properties and children can be mixed in one list, and உருளும்பட்டை also takes its child from a
// second one. The bottom bar keeps its items but drops a page, while a page may hold another page.
TEST(NavigationWidgets, EntriesAndChildren) {
    expectWidgets({
        {"அடிப்பகுதி(அடி_உருப்படி(தலைப்பு: \"முகப்பு\") அடி_உருப்படி(தலைப்பு: \"தேடல்\"))",
         "அடிப்பகுதி[அடி_உருப்படி{தலைப்பு=\"முகப்பு\"} அடி_உருப்படி{தலைப்பு=\"தேடல்\"}]"},
        {"தத்தல்(தத்தல்_உருப்படி(தலைப்பு: \"ஒன்று\" உரை(\"அ\")))",
         "தத்தல்[தத்தல்_உருப்படி{தலைப்பு=\"ஒன்று\"}[உரை{உரை=\"அ\"}]]"},
        {"பக்கம்(பக்கம்())", "பக்கம்[பக்கம்]"},
        {"உருளும்பட்டை(உயரம்: 400)(நெடுவரிசை())", "உருளும்பட்டை{உயரம்=400}[நெடுவரிசை]"},
        // A widget word before ':' is a key; a section word in the entry
        // list is passed over.
        {"பக்கம்(உரை: 1 குமரி அ: 2)", "பக்கம்{அ=2 உரை=1}"},
        {"அடிப்பகுதி(பக்கம்())", "அடிப்பகுதி"},
    });
    // A navigation item has no children: the inner ')' closes its list.
    ParsedWidget item = parseWidgetText("அடி_உருப்படி(உரை(\"அ\"))");
    EXPECT_EQ(describe(item.node.get()), "அடி_உருப்படி");
    EXPECT_EQ(item.next().type, TokenType::RPAREN);
    // A tab item has no second list.
    ParsedWidget tab = parseWidgetText("தத்தல்_உருப்படி()\n(உரை(\"அ\"))");
    EXPECT_EQ(describe(tab.node.get()), "தத்தல்_உருப்படி");
    // The line break is still unread, so the bracketed text after it is left to whatever parses
    // next.
    EXPECT_EQ(tab.next().type, TokenType::NEWLINE);
}

TEST(NavigationWidgets, Errors) {
    expectWidgetErrors({
        {"பக்கம்()(\nகுமரி())", "ஸெவோ-204", 1},
        {"தத்தல்()(\n\nதலைமை)", "ஸெவோ-204", 1},
        {"உருளும்பட்டை\n\nஅ", "ஸெவோ-203", 1},
        {"அடிப்பகுதி(\nஅ: 1\n", "ஸெவோ-204", 1},
    });
}

// The label can be a bare text, உரை followed by a text, or உரை with brackets. The first one found
// wins: "அ" "ஆ" keeps அ, and a name after it changes nothing. Style entries get the prefix style_,
// which keeps them apart from the button's own properties.
TEST(TextButton, LabelStyleAndHandler) {
    expectWidgets({
        {"உரைபொத்தான்(\"சேமி\" அழுத்தினால்: f)", "உரைபொத்தான்{அழுத்தினால்=f உரை=\"சேமி\"}"},
        {"உரைபொத்தான்(உரை \"சேமி\")", "உரைபொத்தான்{உரை=\"சேமி\"}"},
        {"உரைபொத்தான்(உரை(\"சேமி\"))", "உரைபொத்தான்{உரை=\"சேமி\"}"},
        {"உரைபொத்தான்(\"அ\" \"ஆ\")", "உரைபொத்தான்{உரை=\"அ\"}"},
        {"உரைபொத்தான்(\"அ\" ஆ)", "உரைபொத்தான்{உரை=\"அ\"}"},
        {"உரைபொத்தான்(உரைபொ_பாணி(நிறம்: \"#333333\" வளைவு: 4))", "உரைபொத்தான்{style_நிறம்=#333333 style_வளைவு=4}"},
        {"உரைபொத்தான்(அழுத்தினால்(\n    f\n))", "உரைபொத்தான்{அழுத்தினால்=f}"},
        // உரை followed by neither a text nor '(' labels nothing; the next
        // value does.
        {"உரைபொத்தான்(உரை x)", "உரைபொத்தான்{உரை=x}"},
        {"உரைபொத்தான்(அ: 1 \"ஆ\")", "உரைபொத்தான்{அ=1 உரை=\"ஆ\"}"},
    });
}

TEST(TextButton, Errors) {
    expectWidgetErrors({
        {"உரைபொத்தான்\nஅ", "ஸெவோ-203", 1},
        {"உரைபொத்தான்(\nஉரை(\"அ\" \"ஆ\"))", "ஸெவோ-204", 2},
        {"உரைபொத்தான்(\nபாணி அ)", "ஸெவோ-203", 2},
        {"உரைபொத்தான்(\nபாணி(அ: 1\n", "ஸெவோ-204", 2},
        {"உரைபொத்தான்(அழுத்தினால் f)", "ஸெவோ-202", 1},
        {"உரைபொத்தான்(\"அ\"\nகுமரி)", "ஸெவோ-204", 1},
    });
}

TEST(SnackBar, FieldsAndProperties) {
    ParsedWidget withMessage = parseWidgetText("அறிவிப்பு_பட்டை(செய்தி: உரை(\"அ\") காலம்: 5000)");
    // The reference points into withMessage, so the parsed result has to stay alive for the checks
    // below.
    auto& bar = dynamic_cast<const SnackBarNode&>(*withMessage.node);
    EXPECT_EQ(describe(&bar), "அறிவிப்பு_பட்டை{காலம்=5000}[உரை{உரை=\"அ\"}]");
    // message is a second pointer to the widget that children owns, so nothing may be freed
    // through it.
    EXPECT_EQ(bar.message, bar.children.at(0).get());
    EXPECT_EQ(bar.durationMs, 5000);
    // Neither the background nor the direction was given in the source, so these are the defaults.
    EXPECT_EQ(bar.background, "#333333");
    EXPECT_EQ(bar.direction, "கீழ்_இருந்து_மேல்");

    ParsedWidget textMessage = parseWidgetText("அறிவிப்பு_பட்டை(செய்தி: \"ஆ\" பின்னணி: \"#000000\")");
    auto& plain = dynamic_cast<const SnackBarNode&>(*textMessage.node);
    EXPECT_EQ(describe(&plain), "அறிவிப்பு_பட்டை{செய்தி=\"ஆ\" பின்னணி=#000000}");
    EXPECT_EQ(plain.background, "#000000");
    // A text isn't a widget, so it becomes the property செய்தி and the pointer stays null. Code
    // that reads message has to test for that.
    EXPECT_EQ(plain.message, nullptr);

    ParsedWidget variable = parseWidgetText("அறிவிப்பு_பட்டை\n    (காலம்: d பின்னணி: \"கருப்பு\")");
    auto& named = dynamic_cast<const SnackBarNode&>(*variable.node);
    // The name d gives no number, so the duration is the default of 3000.
    EXPECT_EQ(named.durationMs, 3000);
    // The colour is kept as written; the name isn't turned into a hex value.
    EXPECT_EQ(named.background, "கருப்பு");
}

// Numbers in Tamil digits read like their ASCII twins wherever a widget
// property takes a number.
TEST(WidgetNumbers, TamilDigitsReadLikeAscii) {
    // Copies the amount out before the parsed node is destroyed.
    auto padding = [](const std::string& source) {
        ParsedWidget parsed = parseWidgetText(source);
        return dynamic_cast<const PaddingNode&>(*parsed.node).amount;
    };
    EXPECT_FLOAT_EQ(padding("உள்_இவெ(௨௦)"), 20.0f);
    EXPECT_FLOAT_EQ(padding("உள்_இவெ(அளவு: ௮)"), 8.0f);
    ParsedWidget flexible = parseWidgetText("நெகிழ்வு(பங்கு: ௩)");
    // An unread number would leave the default of 1 here, and 3000 for the duration below, so both
    // expected values differ from the defaults and a failure shows.
    EXPECT_EQ(dynamic_cast<const FlexibleNode&>(*flexible.node).flex, 3);
    ParsedWidget bar = parseWidgetText("அறிவிப்பு_பட்டை(செய்தி: \"அ\" காலம்: ௫௦௦௦)");
    EXPECT_EQ(dynamic_cast<const SnackBarNode&>(*bar.node).durationMs, 5000);
    // This check and the next reach the animation and the text style, which hold their numbers in
    // nested objects of the widget.
    ParsedWidget animated = parseWidgetText("விரிவாக்கம்(அசைவூட்டம்(காலம்: ௫௦௦))");
    EXPECT_FLOAT_EQ(animated.widget().animation->duration, 500.0f);
    ParsedWidget text = parseWidgetText("உரை(\"அ\" உரைபாணி(அளவு: ௨௪))");
    EXPECT_FLOAT_EQ(text.widget().textStyle.size, 24.0f);
}

TEST(SnackBar, Errors) {
    expectWidgetErrors({
        // The widget-start test comes before the key rule.
        {"அறிவிப்பு_பட்டை(உரை: \"அ\")", "ஸெவோ-203", 1},
        {"அறிவிப்பு_பட்டை அ", "ஸெவோ-203", 1},
        {"அறிவிப்பு_பட்டை(காலம்: 1\n", "ஸெவோ-204", 1},
    });
}
