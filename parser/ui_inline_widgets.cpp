// Card, list tile, input family and alert: the widget kinds the dispatcher
// reads with entry loops of their own.

#include <string>

#include "parser/parser.h"
#include "parser/ui_style_blocks.h"
#include "parser/ui_widget_parts.h"

// Steps over the widget word and its '('; returns the word.
Token Parser::openInlineWidget() {
    // Copied so that callers still have the word's text and line after the cursor has moved on.
    const Token word = peek();
    stepOver();
    // The '(' may stand on a later line than the word.
    skipNewlines();
    consume(TokenType::LPAREN, "ஸெவோ-203", word.line);
    return word;
}

// entries -> { entry [','] } up to ')' or the end of input
void Parser::readInlineEntries(const std::function<void()>& readEntry) {
    while (true) {
        // Line ends go first and indentation after them, the order in which they precede an entry
        // on a new line.
        if (atKind(TokenType::NEWLINE)) skipNewlines();
        else if (atKind(TokenType::RPAREN)) break;
        // Leaves a cut-off list to the caller's own ')' check.
        if (is_at_end()) break;
        skipIndentation();
        if (atKind(TokenType::COMMA)) {
            stepOver();
            // Starting over lets repeated commas, and a comma followed by a line end, pass without
            // reaching the entry reader.
            continue;
        }
        // Tested again because the ')' may only come into view once line ends and indentation are
        // gone.
        if (atKind(TokenType::RPAREN)) break;
        // The reader must move the cursor: nothing here checks for progress, which is why each
        // reader in this group ends in a plain stepOver for tokens it does not know.
        readEntry();
        skipComma();
    }
}

// card -> 'அட்டை' '(' { card_style | alignment | property | child } ')'
StatementPtr Parser::parseCard() {
    const Token word = openInlineWidget();
    WidgetParts parts;
    // The order of tests matters. An alignment word written as an identifier with ':' also fits
    // the key rule, so testing keys first would file it as a property and leave parts.alignment
    // unset.
    readInlineEntries([&] {
        if (atStyleBlockWord(StyleBlock::Card))
            parseKeyedStyleBlock(parts.properties, StyleBlock::Card, StyleContext::OwnWidget);
        else if (atWord("சீரமைப்பு", {TokenType::KEYWORD, TokenType::IDENTIFIER}))
            parseAlignmentEntry(parts.alignment, false, false);
        else if (atKeyOf(KeyRule::IdentifierOrStyle))
            parsePropertyEntry(parts.properties);
        else if (atChildOf(ChildRule::WidgetsAndPage))
            parseChildEntry(parts.children);
        else
            stepOver();
    });
    consume(TokenType::RPAREN, "ஸெவோ-204", word.line);
    auto node = parts.finish(
        std::make_unique<WidgetNode>("அட்டை", PropertyMap{}, std::move(parts.children), parts.alignment));
    // The cursor now stands past the list, so the line is taken from the widget word;
    // readChildList may report later errors at it.
    node->line = word.line;
    return node;
}

// list_tile -> word '(' { press | property | child } ')' [ trailing ]
StatementPtr Parser::parseListTile() {
    const Token word = openInlineWidget();
    WidgetParts parts;
    readInlineEntries([&] {
        // The press word comes first because, followed by ':', it would also match the any-token
        // key rule. That rule in turn comes before children, so a widget word followed by ':' is a
        // property here, the opposite of the snack bar.
        if (atPressWord()) parsePressHandler(parts, true);
        else if (atKeyOf(KeyRule::AnyToken)) parsePropertyEntry(parts.properties);
        else if (atChildOf(ChildRule::WidgetsAndPage)) parseChildEntry(parts.children);
        else stepOver();
    });
    consume(TokenType::RPAREN, "ஸெவோ-204", word.line);
    // Children of the second list are added after those of the first, in the same list.
    parseTrailingChildList(parts.children, TrailingList::Plain);
    // Named by the word as written, while the card and the alert use a fixed name.
    auto node = parts.finish(std::make_unique<WidgetNode>(word.value, PropertyMap{}, std::move(parts.children)));
    node->line = word.line;
    return node;
}

// Texts written without a key fill the hint, then the text, then the value.
void Parser::parseInputText(PropertyMap& properties) {
    ExpressionPtr value = parseAssignment();
    bool hasHint = properties.count("குறிப்பு") != 0;
    bool hasText = properties.count("உரை") != 0;
    // Three bare texts "a", "b", "c" become குறிப்பு, உரை and மதிப்பு in turn; a fourth replaces
    // மதிப்பு. Entries written with a key count as filled, so once உரை is present the next bare
    // text goes to மதிப்பு, even without a hint.
    std::string key = !hasHint && !hasText ? "குறிப்பு" : !hasText ? "உரை" : "மதிப்பு";
    properties[key] = std::move(value);
}

// input -> word '(' { search_style | property | text | child } ')'
StatementPtr Parser::parseInputField() {
    const Token word = openInlineWidget();
    WidgetParts parts;
    readInlineEntries([&] {
        if (atStyleBlockWord(StyleBlock::Search))
            parseKeyedStyleBlock(parts.properties, StyleBlock::Search, StyleContext::OwnWidget);
        else if (atKeyOf(KeyRule::AnyToken))
            parsePropertyEntry(parts.properties);
        else if (atKind(TokenType::STRING) || atKind(TokenType::CHAR))
            parseInputText(parts.properties);
        else if (atChildOf(ChildRule::Widgets))
            parseChildEntry(parts.children);
        else
            stepOver();
    });
    consume(TokenType::RPAREN, "ஸெவோ-204", word.line);
    auto node = parts.finish(std::make_unique<WidgetNode>(word.value, PropertyMap{}, std::move(parts.children)));
    node->line = word.line;
    return node;
}

// One alert list, up to but not including its ')'.
void Parser::parseAlertProperties(WidgetParts& parts) {
    // Both lists of an alert write into the same parts, so a key or alignment repeated in the
    // second list is read after the first.
    readInlineEntries([&] {
        if (atWord("சீரமைப்பு", {TokenType::KEYWORD, TokenType::IDENTIFIER}))
            parseAlignmentEntry(parts.alignment, false, false);
        else if (atStyleBlockWord(StyleBlock::Alert))
            parseKeyedStyleBlock(parts.properties, StyleBlock::Alert, StyleContext::OwnWidget);
        else if (atKeyOf(KeyRule::AnyToken))
            parsePropertyEntry(parts.properties);
        else if (atChildOf(ChildRule::Widgets))
            parseChildEntry(parts.children);
        else
            stepOver();
    });
}

// alert -> 'எச்சரிக்கை' '(' alert_entries ')' [ '(' alert_entries ')' ]
// A dialog is centred unless its alignment says otherwise.
StatementPtr Parser::parseAlert() {
    const Token word = openInlineWidget();
    WidgetParts parts;
    // Set before either list is read, so that an alignment entry can still replace it.
    parts.alignment = சீரமைப்பு_வகை::Center;
    parseAlertProperties(parts);
    consume(TokenType::RPAREN, "ஸெவோ-204", word.line);
    // Moves the cursor only when a '(' follows; otherwise the line ends and DEDENT after the alert
    // stay for the enclosing block.
    if (stepToTrailingList()) {
        // The second list reports a missing ')' at its own '(' rather than at the alert word.
        int line = peek().line;
        stepOver();
        parseAlertProperties(parts);
        consume(TokenType::RPAREN, "ஸெவோ-204", line);
    }
    auto node = parts.finish(
        std::make_unique<WidgetNode>("எச்சரிக்கை", PropertyMap{}, std::move(parts.children), parts.alignment));
    node->line = word.line;
    return node;
}
