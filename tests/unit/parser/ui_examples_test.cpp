// Whole programs through the lexer and the parser: a web application that
// uses every family of widget, and token sequences that must end in a report
// or a tree, never in a crash, a hang or a read past the end.

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "ui_parse_support.h"

namespace {

// Binary mode keeps the bytes as they are on disk, so no line end is translated before the lexer
// sees it. A file that cannot be opened raises no error here: the result is an empty string, and
// the failure shows up later in the caller's checks.
std::string readData(const std::string& name) {
    std::ifstream file(std::string(ZELVO_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

TEST(WebAppExample, ParsesIntoTheExpectedTree) {
    Parsed parsed = parseSource(readData("web_app_example.ஸெல்வோ"));
    // This has to be an ASSERT, because the next line indexes statements[0]. The reference casts
    // below throw std::bad_cast when a node has another type, so a wrong tree ends the test
    // instead of being read as the wrong class.
    ASSERT_EQ(parsed.program.statements.size(), 1u);
    auto& web = dynamic_cast<const WebAppNode&>(*parsed.program.statements[0]);
    EXPECT_EQ(web.name, "கடை");
    EXPECT_EQ(valueText(web.properties.at("தலைப்பு").get()), "\"என் கடை\"");
    auto& manager = dynamic_cast<const DatabaseManagerNode&>(*web.databaseManager);
    EXPECT_EQ(manager.config->properties.size(), 2u);
    EXPECT_EQ(describe(web.header.get()), "தலைமை{இணைய_தலைப்பு=\"கடை\" சின்னம்=\"icon.png\" பின்னணி=வெள்ளை}");

    auto& root = dynamic_cast<const ColumnNode&>(*web.body);
    EXPECT_EQ(root.alignment, சீரமைப்பு_வகை::Center);
    // Builds one string of child types, a space after each, so order and count are compared
    // together. A child that is not a WidgetNode is written as "if" without checking that it is an
    // IfStatement.
    std::string kinds;
    for (const StatementPtr& child : root.children) {
        auto* widget = dynamic_cast<const WidgetNode*>(child.get());
        kinds += (widget ? widget->type : std::string("if")) + " ";
    }
    EXPECT_EQ(kinds,
              "உரை கிடைவரிசை பெட்டி உள்_இவெ பட்டியல்_காட்சி கட்டம்_காட்சி if உரைபெட்டி அறிவிப்பு_பட்டை எச்சரிக்கை "
              "அடிப்பகுதி ");
    // Reaches the button by position, as the first child of the row that is the second child of
    // the column. Reordering the data file breaks this cast even when the parser is right.
    auto& button = dynamic_cast<const WidgetNode&>(*dynamic_cast<const RowNode&>(*root.children[1]).children[0]);
    EXPECT_EQ(button.pressActions.size(), 2u);
    EXPECT_EQ(dynamic_cast<const WidgetNode&>(*root.children[0]).textStyle.weight, "700");

    auto& logic = dynamic_cast<const LogicBlockNode&>(*web.logic);
    EXPECT_EQ(logic.block->statements.size(), 3u);
}

// The 400 lists are opened and left open, so a parser without a depth limit would recurse to the
// end of the input and report an unclosed list or run out of stack. Getting ஸெவோ-381 shows the
// limit is below 400 levels. The second half repeats this for the word that builds a ColumnNode.
TEST(WidgetRobustness, DeepNestingIsReportedNotOverflowed) {
    std::string deep;
    for (int i = 0; i < 400; ++i) deep += "பொத்தான்(";
    EXPECT_EQ(widgetFailureOf(deep).code, "ஸெவோ-381");
    std::string columns;
    for (int i = 0; i < 400; ++i) columns += "நெடுவரிசை(";
    EXPECT_EQ(widgetFailureOf(columns).code, "ஸெவோ-381");
}

// Random sequences of widget vocabulary: each must end in a tree or a coded
// report (or a library conversion failure, which the driver reports), with
// the cursor still inside the token list.
TEST(WidgetRobustness, RandomTokenSequencesEndCleanly) {
    // Order matters: the loop below picks its opening word by index, and TEXT must stay at index
    // 12. Add new punctuation or layout tokens after the widget words, or adjust that range.
    const std::vector<Token> vocabulary = {
        {TokenType::IDENTIFIER, "அ", 1},          {TokenType::NUMBER, "1", 1},
        {TokenType::STRING, "உ", 1},              {TokenType::LPAREN, "(", 1},
        {TokenType::RPAREN, ")", 1},              {TokenType::COLON, ":", 1},
        {TokenType::COMMA, ",", 1},               {TokenType::NEWLINE, "\n", 1},
        {TokenType::INDENT, "", 1},               {TokenType::DEDENT, "0", 1},
        {TokenType::LBRACE, "{", 1},              {TokenType::RBRACE, "}", 1},
        {TokenType::TEXT, "உரை", 1},              {TokenType::COLUMN, "நெடுவரிசை", 1},
        {TokenType::ROW, "கிடைவரிசை", 1},         {TokenType::CONTAINER, "பெட்டி", 1},
        {TokenType::PADDING, "உள்_இவெ", 1},       {TokenType::SIZED_BOX, "இவெ", 1},
        {TokenType::GRID_VIEW, "கட்டம்_காட்சி", 1}, {TokenType::LIST_VIEW, "பட்டியல்_காட்சி", 1},
        {TokenType::SPACER, "வெற்றிடம்", 1},      {TokenType::SNACK_BAR, "அறிவிப்பு_பட்டை", 1},
        {TokenType::TEXT_BUTTON, "உரைபொத்தான்", 1}, {TokenType::CARD, "அட்டை", 1},
        {TokenType::ALERT, "எச்சரிக்கை", 1},      {TokenType::TEXT_FIELD, "உரைபெட்டி", 1},
        {TokenType::LIST_TILE, "பட்டியல்_உருப்படி", 1}, {TokenType::PAGE, "பக்கம்", 1},
        {TokenType::STYLE, "உரைபாணி", 1},         {TokenType::STYLE, "பாணி", 1},
        {TokenType::BUTTON_STYLE, "பொ_பாணி", 1},  {TokenType::BOX_STYLE, "பெட்டி_பாணி", 1},
        {TokenType::ON_PRESS, "அழுத்தினால்", 1},  {TokenType::ANIMATION, "அசைவூட்டம்", 1},
        {TokenType::TARGET, "இலக்கு", 1},         {TokenType::CURVE, "வகை", 1},
        {TokenType::IDENTIFIER, "சீரமைப்பு", 1},  {TokenType::KEYWORD, "அச்சிடு", 1},
        {TokenType::KEYWORD, "எனில்", 1},         {TokenType::HEADER, "தலைமை", 1},
        {TokenType::UI_BODY, "குமரி", 1},         {TokenType::DEFINITION, "வரையறை", 1},
        {TokenType::WEB_APP, "வலைதளம்", 1},       {TokenType::DATABASE_MANAGER, "தரவுத்தளமேலாண்மை", 1},
        {TokenType::FIREBASE_CONFIG, "பயர்பேசு_அமைப்பு", 1}, {TokenType::RTDB_INSERT, "நிகழ்நேர.தரவுசேர்", 1},
        {TokenType::RTDB_READ, "நிகழ்நேர.தரவுபடி", 1},
    };
    // The seed is fixed and the raw generator output is reduced with %, so each run builds the
    // same sequences and a failing round can be repeated from its number alone.
    std::mt19937 random(20261217);
    for (int round = 0; round < 3000; ++round) {
        std::vector<Token> tokens;
        // Most sequences open with a widget so the widget parsers get deep.
        if (round % 2 == 0) tokens.push_back(vocabulary[12 + random() % 18]);
        // Gives 1 to 40 tokens. With the opening word and END_OF_FILE the longest list has 42.
        size_t length = 1 + random() % 40;
        for (size_t i = 0; i < length; ++i) tokens.push_back(vocabulary[random() % vocabulary.size()]);
        tokens.push_back(Token{TokenType::END_OF_FILE, "", 1});
        Parser parser(tokens, "", "சோதனை.ஸெல்வோ");
        // The returned report is discarded, since a tree and a report are equally good outcomes;
        // the cursor check afterwards decides.
        testsupport::captureReport([&] {
            try {
                parser.parse();
            } catch (const std::exception&) {
            }
        });
        // The cursor may rest on END_OF_FILE, the last index, but not beyond it. The cast also
        // catches a negative cursor, which turns into a huge unsigned value and fails the
        // comparison.
        ASSERT_LT(static_cast<size_t>(parser.current), parser.tokens.size()) << "round " << round;
    }
}
