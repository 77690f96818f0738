// Column, row, stack and wrap: widgets that arrange their children. Their
// entry list has two forms, chosen by its first token: children only, or
// alignment, properties and animation with the children in a trailing list.

#include "parser/parser.h"
#include "parser/ui_widget_parts.h"

bool Parser::atAlignmentWord() const {
    return atWord("சீரமைப்பு", {TokenType::KEYWORD, TokenType::IDENTIFIER, TokenType::STYLE});
}

// A row reads any token followed by ':' as a key; the others only names and
// the size words.
bool Parser::opensPropertyForm(bool anyTokenKeys) const {
    if (atAlignmentWord() || atAnimationWord()) return true;
    if (anyTokenKeys) return nextIsColon();
    return atKeyOf(KeyRule::Size);
}

// arranged -> word '(' ( children | properties ')' trailing ) ')'
StatementPtr Parser::parseArranged(int line, Arrangement arrangement) {
    bool row = arrangement == Arrangement::Row;
    openEntryList(line);
    WidgetParts parts;
    if (opensPropertyForm(row)) {
        readDedicatedEntries(parts, {row ? KeyRule::AnyToken : KeyRule::StrictSize, ChildRule::None}, [&] {
            if (!atAlignmentWord()) return false;
            parseAlignmentEntry(parts.alignment, row, row);
            return true;
        });
        consume(TokenType::RPAREN, "ஸெவோ-204", line);
        parseTrailingChildList(parts.children, TrailingList::SectionCheckedAtLastChild);
    } else {
        readChildList(parts.children, true, line, true);
        consume(TokenType::RPAREN, "ஸெவோ-204", line);
    }
    switch (arrangement) {
    case Arrangement::Column:
        return parts.finish(std::make_unique<ColumnNode>(std::move(parts.children), parts.alignment));
    case Arrangement::Row:
        return parts.finish(std::make_unique<RowNode>(std::move(parts.children), parts.alignment));
    case Arrangement::Stack:
        return parts.finish(
            std::make_unique<WidgetNode>("அடுக்கி", PropertyMap{}, std::move(parts.children), parts.alignment));
    case Arrangement::Wrap:
        break;
    }
    return parts.finish(std::make_unique<WidgetNode>("மடிப்பு", PropertyMap{}, std::move(parts.children), parts.alignment));
}

// column -> 'நெடுவரிசை' arranged
StatementPtr Parser::parseColumn(int line) { return parseArranged(line, Arrangement::Column); }

// row -> 'கிடைவரிசை' arranged
StatementPtr Parser::parseRow(int line) { return parseArranged(line, Arrangement::Row); }

// stack -> 'அடுக்கி' arranged
StatementPtr Parser::parseStack(int line) { return parseArranged(line, Arrangement::Stack); }

// wrap -> 'மடிப்பு' arranged
StatementPtr Parser::parseWrap(int line) { return parseArranged(line, Arrangement::Wrap); }
