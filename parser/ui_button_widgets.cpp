// Text button and snack bar: widgets with entries of their own. The snack
// bar also keeps its message, background and display time in fields.

#include <string>

#include "lexer/tamil_digits.h"
#include "parser/parser.h"
#include "parser/ui_widget_parts.h"

// label -> 'உரை' ( STRING... | '(' expression ')' )
// After உரை followed by anything else nothing is stored.
void Parser::parseTextButtonLabel(PropertyMap& properties) {
    stepOver();
    if (atKind(TokenType::STRING)) {
        properties["உரை"] = parseAssignment();
    } else if (atKind(TokenType::LPAREN)) {
        int line = peek().line;
        stepOver();
        properties["உரை"] = parseAssignment();
        consume(TokenType::RPAREN, "ஸெவோ-204", line);
    }
}

// button_style -> style_word '(' { any_token ':' expression } ')'
void Parser::parseTextButtonStyle(PropertyMap& properties) {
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
        std::string key = "style_" + peek().value;
        stepOver();
        stepOver();
        properties[key] = parseAssignment();
    }
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
}

// text_button -> 'உரைபொத்தான்' '(' { animation | label | style | press | property | positional } ')'
StatementPtr Parser::parseTextButton(int line) {
    openEntryList(line);
    WidgetParts parts;
    PropertyMap& properties = parts.properties;
    readDedicatedEntries(parts, {KeyRule::None, ChildRule::None}, [&] {
        if (atKind(TokenType::TEXT)) parseTextButtonLabel(properties);
        else if (atKind(TokenType::STYLE) || atKind(TokenType::TEXT_BUTTON_STYLE)) parseTextButtonStyle(properties);
        else if (atKind(TokenType::ON_PRESS)) parsePressExpression(properties);
        else if (nextIsColon()) parsePropertyEntry(properties);
        // The first value written without a key is the label.
        else if (properties.count("உரை") == 0) properties["உரை"] = parseAssignment();
        else if (atSectionWord()) பிழை("ஸெவோ-204", line);
        else return false;
        return true;
    });
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
    return parts.finish(std::make_unique<WidgetNode>("உரைபொத்தான்", PropertyMap{}, StatementList{}));
}

// One key of a snack bar; the duration, background and message also go to
// the node's own fields.
void Parser::parseSnackBarKey(SnackBarNode& node) {
    std::string key = peek().value;
    stepOver();
    consume(TokenType::COLON, "ஸெவோ-202");
    skipLayoutTokens();
    if (key == "செய்தி" && isWidgetToken(peek())) {
        StatementPtr message = parseWidget();
        node.message = message.get();
        node.children.push_back(std::move(message));
        return;
    }
    ExpressionPtr value = parseAssignment();
    if (auto* number = dynamic_cast<NumberLiteral*>(value.get()); number && key == "காலம்")
        node.durationMs = std::stoi(asciiDigits(number->value), nullptr, 10);
    // A text written with '#' reaches here as a colour, so colours count as
    // texts for the background.
    if (key == "பின்னணி") {
        if (auto* text = dynamic_cast<StringLiteral*>(value.get())) node.background = text->value;
        if (auto* colour = dynamic_cast<ColorExpression*>(value.get()))
            node.background = colour->isHex ? colour->hexValue : colour->colourName;
    }
    node.properties[key] = std::move(value);
}

// snack_bar -> 'அறிவிப்பு_பட்டை' '(' { animation | child | key ':' value } ')'
// The widget-start test comes before the key rule here, so a widget word
// followed by ':' is read as a child.
StatementPtr Parser::parseSnackBar(int line) {
    skipNewlines();
    skipIndentation();
    consume(TokenType::LPAREN, "ஸெவோ-203", line);
    auto node = std::make_unique<SnackBarNode>(StatementList{}, false);
    while (true) {
        skipEntrySeparators();
        if (atListEnd()) break;
        if (atAnimationWord()) {
            stepOver();
            node->animation = parseAnimation();
        } else if (isWidgetToken(peek())) {
            parseChildEntry(node->children);
        } else if (nextIsColon()) {
            parseSnackBarKey(*node);
        } else {
            stepOver();
        }
        skipLayoutTokens();
        skipComma();
    }
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
    return node;
}
