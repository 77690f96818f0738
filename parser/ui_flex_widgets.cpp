// Flexible, spacer and divider: the widgets that share out or separate the
// space of a row or column.

#include <string>

#include "lexer/tamil_digits.h"
#include "parser/parser.h"
#include "parser/ui_widget_parts.h"

// fixed_entry -> word ':' expression, filed under `key`
void Parser::parseFixedEntry(PropertyMap& properties, const std::string& key) {
    stepOver();
    consume(TokenType::COLON, "ஸெவோ-202");
    properties[key] = parseAssignment();
}

// flexible -> 'நெகிழ்வு' '(' { ('பங்கு' | 'விகிதம்') ':' expression | property | child } ')' [ trailing ]
StatementPtr Parser::parseFlexible(int line) {
    openEntryList(line);
    WidgetParts parts;
    int32_t flex = 1;
    readDedicatedEntries(parts, {KeyRule::IdentifierOrStyle, ChildRule::WidgetsAndPage}, [&] {
        if (!atKind(TokenType::FLEX) && !atKind(TokenType::ASPECT_RATIO)) return false;
        parseFixedEntry(parts.properties, "flex");
        // Only a literal whole number gives the factor; std::stoi reads its
        // leading digits, so "2.5" gives 2.
        if (auto* number = dynamic_cast<NumberLiteral*>(parts.properties["flex"].get()))
            flex = std::stoi(asciiDigits(number->value), nullptr, 10);
        return true;
    });
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
    parseTrailingChildList(parts.children, TrailingList::Plain);
    return parts.finish(std::make_unique<FlexibleNode>(flex, std::move(parts.children)));
}

// The optional list of the spacer and the divider. It reports its errors at
// the line of its own '(' and has no children.
StatementPtr Parser::parseSpacerOrDivider(const std::string& type, bool divider) {
    WidgetParts parts;
    if (atKind(TokenType::LPAREN)) {
        int listLine = peek().line;
        stepOver();
        EntryRules rules{divider ? KeyRule::IdentifierOrStyle : KeyRule::Identifier, ChildRule::None};
        readDedicatedEntries(parts, rules, [&] {
            if (atKind(TokenType::HEIGHT)) parseFixedEntry(parts.properties, "உயரம்");
            else if (atKind(TokenType::WIDTH)) parseFixedEntry(parts.properties, "அகலம்");
            else if (divider && peek().value == "நிறம்") parseFixedEntry(parts.properties, "நிறம்");
            else if (!divider && atKind(TokenType::FLEX)) parseFixedEntry(parts.properties, "flex");
            else if (!divider && atSectionWord()) பிழை("ஸெவோ-204", listLine);
            else return false;
            return true;
        });
        consume(TokenType::RPAREN, "ஸெவோ-204", listLine);
    }
    return parts.finish(std::make_unique<WidgetNode>(type, PropertyMap{}, StatementList{}));
}

// spacer -> 'வெற்றிடம்' [ '(' { 'பங்கு' | size | property } ')' ]
StatementPtr Parser::parseSpacer(int) { return parseSpacerOrDivider("வெற்றிடம்", false); }

// divider -> 'பிரிப்பான்' [ '(' { 'நிறம்' | size | property } ')' ]
StatementPtr Parser::parseDivider(int) { return parseSpacerOrDivider("பிரிப்பான்", true); }
