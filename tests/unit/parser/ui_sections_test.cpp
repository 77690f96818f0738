// The web-application statement and its sections: database manager with
// Firebase settings, header, body and definition.

#include <gtest/gtest.h>

#include "ui_parse_support.h"

namespace {

// Each fragment is indented for the list that app() builds and ends its own line, so the pieces
// can be joined in any order. Header, body and definition are the three sections an application
// cannot do without.
const char* const header = "    தலைமை(இணைய_தலைப்பு: \"அ\")\n";
const char* const body = "    குமரி(உரை(\"அ\"))\n";
const char* const logic = "    வரையறை()\n";

std::string app(const std::string& items, const std::string& name = "") {
    return "வலைதளம்" + (name.empty() ? "" : " " + name) + "(\n" + items + ")\n";
}

// at(0) throws on an empty program instead of reading past the end. The reference is valid as long
// as the Parsed object lives.
const WebAppNode& webAppOf(const Parsed& parsed) {
    return dynamic_cast<const WebAppNode&>(*parsed.program.statements.at(0));
}

}  // namespace

TEST(WebApp, SectionsAndProperties) {
    Parsed parsed = parseSource(app(std::string(header) + body + logic));
    const WebAppNode& web = webAppOf(parsed);
    EXPECT_EQ(web.name, "MyApp");
    EXPECT_EQ(web.databaseManager, nullptr);
    EXPECT_EQ(describe(web.header.get()), "தலைமை{இணைய_தலைப்பு=\"அ\"}");
    EXPECT_EQ(describe(web.body.get()), "உரை{உரை=\"அ\"}");
    ASSERT_NE(dynamic_cast<const LogicBlockNode*>(web.logic.get()), nullptr);
    EXPECT_TRUE(dynamic_cast<const LogicBlockNode&>(*web.logic).block->statements.empty());

    // Any order, a repeated section replaces the earlier one, and the
    // application's own pairs become its properties.
    Parsed mixed = parseSource(app(std::string(logic) + "    தலைப்பு: \"இ\", பக்கம்: 2 அ: 1 அ: 3\n" + body +
                                       header + "    தலைமை(சின்னம்: \"ஆ\")\n    \"சரம்\": 5\n",
                                   "என்_தளம்"));
    const WebAppNode& second = webAppOf(mixed);
    EXPECT_EQ(second.name, "என்_தளம்");
    EXPECT_EQ(describe(second.header.get()), "தலைமை{சின்னம்=\"ஆ\"}");
    // Three properties prove two rules at once: the repeated அ is stored once, with the later
    // value 3, and the pair keyed by the quoted "சரம்" is not stored at all.
    ASSERT_EQ(second.properties.size(), 3u);
    EXPECT_EQ(valueText(second.properties.at("அ").get()), "3");
    EXPECT_EQ(valueText(second.properties.at("பக்கம்").get()), "2");
    EXPECT_EQ(valueText(second.properties.at("தலைப்பு").get()), "\"இ\"");

    // An empty body section still counts as present, so no ஸெவோ-401 follows; it just leaves a null
    // body, which code walking the tree has to expect.
    Parsed empty = parseSource(app(std::string(header) + "    குமரி()\n" + logic));
    EXPECT_EQ(webAppOf(empty).body, nullptr);
}

// The source is put together without app(), because that helper would add a second ')' after the
// application has already been closed by the group's own.
TEST(WebApp, FirebaseGroupOutsideTheDatabaseManagerIsNoSection) {
    // Its pairs become the application's properties and its ')' closes the
    // application.
    Parsed parsed = parseSource("வலைதளம்(" + std::string(header) + body + logic +
                                "    பயர்பேசு_அமைப்பு(திறவு: \"k\")\n");
    EXPECT_EQ(valueText(webAppOf(parsed).properties.at("திறவு").get()), "\"k\"");
}

TEST(WebApp, Errors) {
    expectErrors({
        {"வலைதளம் \"பெயர்\"(\n)", "ஸெவோ-203", 1},
        {"வலைதளம்(\n    தலைமை()\n    குமரி()\n)\nஅ = 1\n", "ஸெவோ-401", 4},
        {"வலைதளம்(\n    தலைமை()\n    வரையறை()\n)", "ஸெவோ-401", 4},
        {"\nவலைதளம்(\n    தலைமை()\n", "ஸெவோ-204", 2},
        // A pair keyed by a text is passed over token by token, so its ')'
        // closes the application before the sections.
        {"வலைதளம்(\"அ\": f() தலைமை() குமரி() வரையறை())", "ஸெவோ-401", 1},
    });
}

// Groups are replaced, not merged: அ from the first group is gone. Inside the last one திறவு ends
// as "m", the pair with the quoted key is skipped, and two settings remain. Loose values between
// the groups are passed over.
TEST(DatabaseManager, LastFirebaseGroupWins) {
    Parsed parsed = parseSource(app(std::string(header) + body + logic +
                                    "    தரவுத்தளமேலாண்மை(\n        பயர்பேசு_அமைப்பு(அ: 1)\n        5, \"x\"\n"
                                    "        பயர்பேசு_அமைப்பு(\n            திறவு: \"k\", \"அ\": 2\n"
                                    "            திறவு: \"m\" திட்டம்: \"p\"\n        )\n    )\n"));
    auto& manager = dynamic_cast<const DatabaseManagerNode&>(*webAppOf(parsed).databaseManager);
    ASSERT_NE(manager.config, nullptr);
    const PropertyMap& settings = manager.config->properties;
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_EQ(valueText(settings.at("திறவு").get()), "\"m\"");
    EXPECT_EQ(valueText(settings.at("திட்டம்").get()), "\"p\"");

    // An empty manager still yields a node, with a null config. That differs from an application
    // without a manager, where databaseManager itself is null.
    Parsed empty = parseSource(app(std::string(header) + body + logic + "    தரவுத்தளமேலாண்மை()\n"));
    EXPECT_EQ(dynamic_cast<const DatabaseManagerNode&>(*webAppOf(empty).databaseManager).config, nullptr);
}

// The header renames நிறம் to பின்னணி and turns its text into a colour, so it prints without
// quotes. The தலைப்பு pair and the loose 5 with its ':' leave nothing in the map.
TEST(Header, EntriesAndValueChecks) {
    Parsed parsed = parseSource(
        app("    தலைமை(\n        நிறம்: \"#ffffff\", பின்னணிபடம்: \"அ.png\"\n        பின்னணிகாணொளி: \"ஆ.mp4\" "
            "பக்கம்: 2\n        தலைப்பு: \"விடு\" அ: 1, 5 :\n    )\n" +
            std::string(body) + logic));
    EXPECT_EQ(describe(webAppOf(parsed).header.get()),
              "தலைமை{அ=1 பக்கம்=2 பின்னணி=#ffffff பின்னணிகாணொளி=\"ஆ.mp4\" பின்னணிபடம்=\"அ.png\"}");
    Parsed member = parseSource(app("    தலைமை(பின்னணி: நிறம்.வெள்ளை)\n" + std::string(body) + logic));
    EXPECT_EQ(describe(webAppOf(member).header.get()), "தலைமை{பின்னணி=வெள்ளை}");
    auto* node = dynamic_cast<const HeaderNode*>(webAppOf(member).header.get());
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->screen.autoSize);
    EXPECT_EQ(node->line, 0);
}

TEST(Sections, Errors) {
    auto withHeader = [](const std::string& headerSection) {
        return "வலைதளம்(\n" + headerSection + "\n" + std::string(body) + logic + ")\n";
    };
    // The c_str() pointers refer to temporary strings that live until this call has finished. They
    // work as direct arguments, but storing the table in a variable first would leave them
    // dangling.
    expectErrors({
        {withHeader("    தலைமை(\nபின்னணி: 5)").c_str(), "ஸெவோ-362", 3},
        {withHeader("    தலைமை(இணைய_தலைப்பு: 5)").c_str(), "ஸெவோ-402", 2},
        {withHeader("    தலைமை(சின்னம்: படம்)").c_str(), "ஸெவோ-402", 2},
        {withHeader("    தலைமை(பின்னணிபடம்: படக்கோப்பு)").c_str(), "ஸெவோ-303", 2},
        {withHeader("    தலைமை(பின்னணிகாணொளி: 1)").c_str(), "ஸெவோ-303", 2},
        {withHeader("    தலைமை அ").c_str(), "ஸெவோ-203", 2},
        {withHeader("    தலைமை(அ 1)").c_str(), "ஸெவோ-202", 2},
        {"வலைதளம்(\n    தலைமை(\n", "ஸெவோ-204", 2},
        {"வலைதளம்(\n    குமரி(உரை(\"அ\") உரை(\"ஆ\"))\n)", "ஸெவோ-204", 2},
        {"வலைதளம்(\n    குமரி\n)", "ஸெவோ-203", 2},
        {"வலைதளம்(\n    வரையறை(\n        அச்சிடு(1)\n", "ஸெவோ-204", 2},
        {"வலைதளம்(\n    தரவுத்தளமேலாண்மை(\n", "ஸெவோ-204", 2},
        {"வலைதளம்(\n    தரவுத்தளமேலாண்மை(பயர்பேசு_அமைப்பு(\n", "ஸெவோ-204", 2},
        {"வலைதளம்(\n    தரவுத்தளமேலாண்மை(பயர்பேசு_அமைப்பு(அ 1))\n)", "ஸெவோ-202", 2},
        {"வலைதளம்(\n    தரவுத்தளமேலாண்மை(பயர்பேசு_அமைப்பு அ)\n)", "ஸெவோ-203", 2},
    });
}

// The function has an indented block of its own inside the section. Its DEDENT must end the
// function and nothing more; otherwise அ = 3 would land in the function body or the section would
// end early, and the count would not be three.
TEST(Sections, DefinitionHoldsStatementsOnIndentedLines) {
    Parsed parsed = parseSource(app(std::string(header) + body +
                                    "    வரையறை(\n        அச்சிடு(1)\n        செயல் f():\n            திரும்பு 2\n"
                                    "        அ = 3\n    )\n"));
    auto& logicNode = dynamic_cast<const LogicBlockNode&>(*webAppOf(parsed).logic);
    ASSERT_EQ(logicNode.block->statements.size(), 3u);
    EXPECT_NE(dynamic_cast<const PrintStatement*>(logicNode.block->statements[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<const FunctionDefinitionStatement*>(logicNode.block->statements[1].get()), nullptr);
}
