// The realtime-database forms: insert, update and delete expressions and
// the read statement.

#include <gtest/gtest.h>

#include "ui_parse_support.h"

namespace {

// The reference points into parsed, so the caller must keep that object alive. A node of another
// type throws std::bad_cast.
template <typename Node>
const Node& expressionOf(const Parsed& parsed) {
    return dynamic_cast<const Node&>(firstExpression(parsed.program));
}

// Walks the entries in stored order and keeps duplicates, which a keyed map would hide.
std::string entriesOf(const MapLiteral& map) {
    std::string text;
    for (const auto& [key, value] : map.entries) text += key + "=" + valueText(value.get()) + " ";
    return text;
}

}  // namespace

TEST(RealtimeDatabase, InsertAndUpdateKeepEntriesInOrder) {
    Parsed insert = parseSource("\nநிகழ்நேர.தரவுசேர்(\"பயனர்\") {பெயர்: \"அ\", \"வயது\": 5,\n    பெயர்: \"ஆ\",\n}\n");
    auto& node = expressionOf<RTDBInsertExpression>(insert);
    EXPECT_EQ(valueText(node.path.get()), "\"பயனர்\"");
    EXPECT_EQ(entriesOf(*node.data), "பெயர்=\"அ\" வயது=5 பெயர்=\"ஆ\" ");
    EXPECT_EQ(node.line, 2);
    EXPECT_EQ(node.data->line, 2);

    // The brace may start the next line at the same indentation.
    Parsed update = parseSource("நிகழ்நேர.தரவுமாற்று(பாதை)\n{}\n");
    EXPECT_TRUE(expressionOf<RTDBUpdateExpression>(update).data->entries.empty());

    Parsed remove = parseSource("x = நிகழ்நேர.தரவுஅழி(\"அ\")\n");
    EXPECT_EQ(remove.program.statements.size(), 1u);
}

// The brace ends the block, so the third print is a sibling of the read statement, not part of its
// body.
TEST(RealtimeDatabase, ReadStatementHoldsItsBlock) {
    Parsed parsed = parseSource("நிகழ்நேர.தரவுபடி(\"பாதை\") {\n    அச்சிடு(1)\n    அச்சிடு(2)\n}\nஅச்சிடு(3)\n");
    ASSERT_EQ(parsed.program.statements.size(), 2u);
    auto& read = dynamic_cast<const RTDBReadStatement&>(*parsed.program.statements[0]);
    EXPECT_EQ(read.body.size(), 2u);
    EXPECT_EQ(read.line, 1);
}

TEST(RealtimeDatabase, Errors) {
    expectErrors({
        {"நிகழ்நேர.தரவுசேர் \"அ\"", "ஸெவோ-203", 1},
        {"நிகழ்நேர.தரவுசேர்(\"அ\"\n\n{}", "ஸெவோ-204", 1},
        {"நிகழ்நேர.தரவுசேர்(\"அ\")\n    {அ: 1}", "ஸெவோ-206", 2},
        {"நிகழ்நேர.தரவுசேர்(\"அ\") {\n5: 1}", "ஸெவோ-212", 2},
        {"நிகழ்நேர.தரவுமாற்று(\"அ\") {அ\n 1}", "ஸெவோ-202", 1},
        {"நிகழ்நேர.தரவுமாற்று(\"அ\") {அ: 1\n\nஆ: 2}", "ஸெவோ-206", 3},
        {"நிகழ்நேர.தரவுஅழி()", "ஸெவோ-201", 1},
        {"நிகழ்நேர.தரவுபடி(\"அ\") {\n    அச்சிடு(1)\n", "ஸெவோ-206", 3},
        {"x = நிகழ்நேர.தரவுபடி(\"அ\") {}", "ஸெவோ-201", 1},
    });
}
