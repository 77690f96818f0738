// Container, padding and sized box: the box widgets.

#include <string>

#include "lexer/tamil_digits.h"
#include "parser/parser.h"
#include "parser/ui_widget_parts.h"

// press_expression -> 'அழுத்தினால்' ( '(' expression ')' | ':' expression )
// The handler of these widgets is one expression, never a statement block.
void Parser::parsePressExpression(PropertyMap& properties) {
    stepOver();
    if (atKind(TokenType::LPAREN)) {
        int line = peek().line;
        stepOver();
        skipLayoutTokens();
        properties["அழுத்தினால்"] = parseAssignment();
        skipLayoutTokens();
        consume(TokenType::RPAREN, "ஸெவோ-204", line);
        return;
    }
    consume(TokenType::COLON, "ஸெவோ-202");
    properties["அழுத்தினால்"] = parseAssignment();
}

// A container's box style goes straight into its own properties, unprefixed.
// container_box_style -> 'பெட்டி_பாணி' '(' { any_token ':' expression } ')'
void Parser::parseContainerBoxStyle(PropertyMap& properties) {
    int line = peek().line;
    stepOver();
    consume(TokenType::LPAREN, "ஸெவோ-203", line);
    while (true) {
        skipEntrySeparators();
        if (atListEnd()) break;
        if (!nextIsColon()) {
            stepOver();
            continue;
        }
        std::string key = peek().value == "பெட்டிபின்னணி" ? "பின்னணி" : peek().value;
        stepOver();
        consume(TokenType::COLON, "ஸெவோ-202");
        properties[key] = parseAssignment();
    }
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
}

bool Parser::parseContainerEntry(PropertyMap& properties) {
    if (atKind(TokenType::BOX_STYLE)) {
        parseContainerBoxStyle(properties);
    } else if (atKind(TokenType::ASPECT_RATIO)) {
        stepOver();
        consume(TokenType::COLON, "ஸெவோ-202");
        properties["ratio"] = parseAssignment();
    } else if (atKind(TokenType::ON_PRESS)) {
        parsePressExpression(properties);
    } else {
        return false;
    }
    return true;
}

// container -> 'பெட்டி' '(' 'சீரமைப்பு' ':' expression ')' '(' entries ')'
//            | 'பெட்டி' '(' entries ')' [ trailing ]
StatementPtr Parser::parseContainer(int line) {
    openEntryList(line);
    WidgetParts parts;
    EntryRules rules{KeyRule::Size, ChildRule::WidgetsAndPage, true};
    auto entry = [&] { return parseContainerEntry(parts.properties); };
    if (atAlignmentWord()) {
        // The alignment stands alone in the first list; the second list
        // follows at once.
        parseAlignmentEntry(parts.alignment, false, false);
        consume(TokenType::RPAREN, "ஸெவோ-204", line);
        consume(TokenType::LPAREN, "ஸெவோ-203");
        readDedicatedEntries(parts, rules, entry);
        consume(TokenType::RPAREN, "ஸெவோ-204");
    } else {
        readDedicatedEntries(parts, rules, entry);
        consume(TokenType::RPAREN, "ஸெவோ-204", line);
        parseTrailingChildList(parts.children, TrailingList::Plain);
    }
    return parts.finish(std::make_unique<ContainerNode>(std::move(parts.children), parts.alignment, false));
}

// padding -> 'உள்_இவெ' '(' { NUMBER | property | child } ')' [ trailing ]
// No line break may come before its '(' and it has no animation entry.
StatementPtr Parser::parsePadding(int line) {
    auto node = std::make_unique<PaddingNode>();
    consume(TokenType::LPAREN, "ஸெவோ-203", line);
    WidgetParts parts;
    EntryRules rules{KeyRule::AnyToken, ChildRule::Widgets, false, false};
    readDedicatedEntries(parts, rules, [&] {
        if (atKind(TokenType::NUMBER)) {
            std::string amount = peek().value;
            stepOver();
            node->amount = std::stof(asciiDigits(amount));
            parts.properties["அளவு"] = std::make_unique<NumberLiteral>(amount);
            return true;
        }
        if (peek().value != "அளவு" || !nextIsColon()) return false;
        stepOver();
        consume(TokenType::COLON, "ஸெவோ-202");
        ExpressionPtr value = parseAssignment();
        if (auto* number = dynamic_cast<NumberLiteral*>(value.get()))
            node->amount = std::stof(asciiDigits(number->value));
        parts.properties["அளவு"] = std::move(value);
        return true;
    });
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
    parseTrailingChildList(parts.children, TrailingList::Plain);
    node->children = std::move(parts.children);
    return parts.finish(std::move(node));
}

// sized_box -> 'இவெ' '(' { animation | property | child } ')' [ trailing ]
StatementPtr Parser::parseSizedBox(int line) {
    openEntryList(line);
    WidgetParts parts;
    readDedicatedEntries(parts, {KeyRule::AnyToken, ChildRule::WidgetsAndPage});
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
    parseTrailingChildList(parts.children, TrailingList::Plain);
    return parts.finish(std::make_unique<WidgetNode>("இவெ", PropertyMap{}, std::move(parts.children)));
}
