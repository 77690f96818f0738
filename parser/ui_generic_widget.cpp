// The generic widget: every widget word without a parser of its own. Its
// entry list takes the whole entry vocabulary (style blocks, animation,
// press handler, alignment, properties, children and positional values),
// and a second parenthesised list may add children.

#include <exception>
#include <string>

#include "parser/parser.h"
#include "parser/ui_widget_parts.h"

bool Parser::atAnimationWord() const {
    return atKind(TokenType::ANIMATION) || atWord("அசைவூட்டம்", {TokenType::IDENTIFIER, TokenType::KEYWORD});
}

// generic_widget -> word '(' { entry [','] } ')' [ '(' { widget [','] } ')' ]
StatementPtr Parser::parseGenericWidget() {
    const Token word = peek();
    stepOver();
    skipNewlines();
    consume(TokenType::LPAREN, "ஸெவோ-203", word.line);
    WidgetParts parts;
    int positional = 0;
    while (true) {
        if (atKind(TokenType::NEWLINE)) skipNewlines();
        else if (atKind(TokenType::RPAREN)) break;
        skipIndentation();
        if (atKind(TokenType::COMMA)) {
            stepOver();
            continue;
        }
        if (atKind(TokenType::RPAREN)) break;
        int32_t before = current;
        parseGenericEntry(parts, positional);
        if (current == before && is_at_end()) break;
        skipComma();
    }
    consume(TokenType::RPAREN, "ஸெவோ-204", word.line);
    parseTrailingChildList(parts.children, TrailingList::Plain);
    auto node = parts.finish(std::make_unique<WidgetNode>(word.value, PropertyMap{}, std::move(parts.children),
                                                          parts.alignment));
    node->line = word.line;
    return node;
}

// One entry of a generic widget's list, the first that matches.
void Parser::parseGenericEntry(WidgetParts& parts, int& positional) {
    if (atWord("உரைபாணி", {TokenType::KEYWORD, TokenType::IDENTIFIER, TokenType::STYLE}))
        return parseTextStyleBlock(parts);
    if (atWord("பாணி", {TokenType::STYLE})) return parseStyleWordEntry(parts.properties);
    if (parseGenericStyleBlock(parts)) return;
    if (atAnimationWord()) {
        stepOver();
        parts.animation = parseAnimation();
        return;
    }
    if (atPressWord()) return parsePressHandler(parts, false);
    if (atWord("சீரமைப்பு", {TokenType::KEYWORD, TokenType::IDENTIFIER, TokenType::STYLE}) ||
        atWord("உரைசீரமைப்பு", {TokenType::IDENTIFIER, TokenType::STYLE}))
        return parseAlignmentEntry(parts.alignment, false, false);
    if (nextIsColon()) return parsePropertyEntry(parts.properties);
    if (atWord("அடையாளம்", {TokenType::IDENTIFIER})) {
        // An identity needs its value: without ':' the entry is an error.
        stepOver();
        consume(TokenType::COLON, "ஸெவோ-202");
    }
    // The header and body words here are widgets, not sections.
    if (isWidgetToken(peek()) || atKind(TokenType::HEADER) || atKind(TokenType::UI_BODY) || atKind(TokenType::PAGE))
        return parseChildEntry(parts.children);
    parsePositionalArgument(parts.properties, positional);
}

// The first positional value is the widget's text; the later ones are kept
// under "arg" and their position. A value whose reading fails in a library
// operation (a number that does not convert) is dropped and its token passed
// over; coded errors end the run and are not caught here.
void Parser::parsePositionalArgument(PropertyMap& properties, int& positional) {
    // What the failed reading left of its unfinished lists is dropped too.
    const std::size_t statementsBase = pendingStatements.size(), expressionsBase = pendingExpressions.size();
    try {
        ExpressionPtr value = parseAssignment();
        properties[positional == 0 ? std::string("உரை") : "arg" + std::to_string(positional)] = std::move(value);
        ++positional;
    } catch (const std::exception&) {
        pendingStatements.resize(statementsBase);
        pendingExpressions.resize(expressionsBase);
        stepOver();
    }
}
