// List view (with its carousel spellings) and grid view.

#include <string>
#include <string_view>

#include "parser/parser.h"
#include "parser/ui_widget_parts.h"

namespace {

// The grid's spacing block names the two gaps by the size words.
std::string gridSpacingKey(const std::string& written) {
    if (written == "உயரம்") return "முதன்மை_இடைவெளி";
    if (written == "அகலம்") return "குறுக்கு_இடைவெளி";
    return written;
}

}  // namespace

// list_view -> word '(' { animation | property | child } ')' [ trailing ]
// The node keeps the spelling that named it and, alone among the dedicated
// widgets, the line of its word.
StatementPtr Parser::parseListView(int line, std::string type) {
    openEntryList(line);
    WidgetParts parts;
    readDedicatedEntries(parts, {KeyRule::AnyToken, ChildRule::WidgetsAndPage});
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
    parseTrailingChildList(parts.children, TrailingList::Plain);
    auto node = parts.finish(std::make_unique<ListViewNode>(std::move(parts.children), std::move(type)));
    node->line = line;
    return node;
}

// spacing -> ('இவெ' | 'இவே') '(' { any_token ':' expression } ')'
void Parser::parseGridSpacing(PropertyMap& properties) {
    stepOver();
    consume(TokenType::LPAREN, "ஸெவோ-203");
    while (true) {
        skipEntrySeparators();
        if (atListEnd()) break;
        if (!nextIsColon()) {
            stepOver();
            continue;
        }
        std::string key = gridSpacingKey(peek().value);
        stepOver();
        consume(TokenType::COLON, "ஸெவோ-202");
        properties[key] = parseAssignment();
    }
    consume(TokenType::RPAREN, "ஸெவோ-204");
}

// grid_view -> 'கட்டம்_காட்சி' '(' { animation | spacing | property | child } ')' [ trailing ]
// Inside the entry list இவெ is always the spacing block, never a sized box.
StatementPtr Parser::parseGridView(int line) {
    openEntryList(line);
    WidgetParts parts;
    readDedicatedEntries(parts, {KeyRule::AnyToken, ChildRule::WidgetsAndPage}, [&] {
        if (!atKind(TokenType::SIZED_BOX) && !atWord("இவே", {TokenType::IDENTIFIER})) return false;
        parseGridSpacing(parts.properties);
        return true;
    });
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
    parseTrailingChildList(parts.children, TrailingList::SectionChecked);
    return parts.finish(std::make_unique<GridViewNode>(std::move(parts.children)));
}
