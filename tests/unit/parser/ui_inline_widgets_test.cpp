// Card, list tile, input family and alert: the kinds the dispatcher reads
// with entry loops of their own.

#include <gtest/gtest.h>

#include "ui_parse_support.h"

// Unlike the generic widget, a card has no positional text, so a loose value is skipped. Keys its
// style does not know, such as உரை, are dropped.
TEST(Card, EntriesAndAlignment) {
    expectWidgets({
        // A title word is no card key: it, the ':' and the text pass by.
        {"அட்டை(தலைப்பு: \"அ\")", "அட்டை"},
        {"அட்டை(உரை(\"அ\") பக்கம்() அ: 1 பாணி: 2)", "அட்டை{அ=1 பாணி=2}[உரை{உரை=\"அ\"} பக்கம்]"},
        {"அட்டை(அட்டை_பாணி(நிழல்: 2 வளைவு: 3 உரை: 4))", "அட்டை{style_நிழல்=2 style_வளைவு=3}"},
        {"அட்டை(\n    சீரமைப்பு: மையம்,\n)", "அட்டை@4"},
    });
    ParsedWidget card = parseWidgetText("\nஅட்டை()\n(உரை(\"அ\"))");
    EXPECT_EQ(card.widget().line, 2);
    EXPECT_EQ(card.next().type, TokenType::NEWLINE);  // no second list
}

// Press actions do not show in describe, hence the separate count. Children of the second list
// follow those of the first.
TEST(ListTile, HandlerPropertiesAndSecondList) {
    ParsedWidget tile = parseWidgetText(
        "பட்டியல்_உருப்படி(தலைப்பு: \"அ\" அழுத்தினால்(அச்சிடு(\"அ\")) உரை(\"ஆ\"))\n    (உரை(\"இ\"))");
    EXPECT_EQ(describe(tile.node.get()), "பட்டியல்_உருப்படி{தலைப்பு=\"அ\"}[உரை{உரை=\"ஆ\"} உரை{உரை=\"இ\"}]");
    EXPECT_EQ(tile.widget().pressActions.size(), 1u);
}

// Texts fill குறிப்பு, then உரை, then மதிப்பு, and a fourth overwrites the third. A slot already
// filled by its key is passed over, so the next text moves on to உரை.
TEST(InputFamily, PositionalTexts) {
    expectWidgets({
        {"உரைபெட்டி(\"அ\" \"ஆ\" \"இ\")", "உரைபெட்டி{உரை=\"ஆ\" குறிப்பு=\"அ\" மதிப்பு=\"இ\"}"},
        {"உரைபெட்டி(\"அ\" \"ஆ\" \"இ\" \"ஈ\")", "உரைபெட்டி{உரை=\"ஆ\" குறிப்பு=\"அ\" மதிப்பு=\"ஈ\"}"},
        {"உரைபெட்டி(குறிப்பு: \"அ\" \"ஆ\")", "உரைபெட்டி{உரை=\"ஆ\" குறிப்பு=\"அ\"}"},
        {"தேடுபொறி(தேடல்_பாணி(பாணி: 1 நிழல்: 2) 5)", "தேடுபொறி{style_பாணி=1}"},
        {"தேர்வுபெட்டி(உரை(\"அ\"))", "தேர்வுபெட்டி[உரை{உரை=\"அ\"}]"},
    });
}

// An alert starts at 4. Asking for மேல்_இடது resets it to top-left, which describe leaves out.
TEST(Alert, AlignmentAndSecondList) {
    expectWidgets({
        {"எச்சரிக்கை(தலைப்பு: \"அ\")", "எச்சரிக்கை{தலைப்பு=\"அ\"}@4"},
        {"எச்சரிக்கை(சீரமைப்பு: மேல்_இடது)", "எச்சரிக்கை"},
        {"எச்சரிக்கை(அ: 1)\n    (ஆ: 2 உரை(\"இ\") எச்சரிக்கை_பாணி(வளைவு: 1 அகலம்: 3))",
         "எச்சரிக்கை{style_அகலம்=3 அ=1 ஆ=2}@4[உரை{உரை=\"இ\"}]"},
    });
}

TEST(InlineWidgets, Errors) {
    expectWidgetErrors({
        {"அட்டை\nஅ", "ஸெவோ-203", 1},
        {"அட்டை(\nஅ: 1\n", "ஸெவோ-204", 1},
        {"பட்டியல்_உருப்படி(\n\n", "ஸெவோ-204", 1},
        {"பட்டியல்_உருப்படி()(\nஉரை(\"அ\")", "ஸெவோ-204", 1},
        {"உரைபெட்டி(\"அ\"\n", "ஸெவோ-204", 1},
        {"எச்சரிக்கை(\n", "ஸெவோ-204", 1},
        {"எச்சரிக்கை()\n(அ: 1\n", "ஸெவோ-204", 2},
        {"அட்டை(\nஅட்டை_பாணி அ)", "ஸெவோ-203", 2},
    });
}
