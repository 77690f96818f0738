// The animation block of a widget. Keys are recognised by text or by kind
// and values are taken as written: which curves and triggers exist is up to
// the stages that play the animation.

#include <string>

#include "lexer/tamil_digits.h"
#include "parser/parser.h"
#include "parser/ui_widget_parts.h"

namespace {

// A bare word and a quoted text count as the same kind of value, so a trigger, curve or target may
// be written either way.
bool isNameOrText(TokenType type) { return type == TokenType::IDENTIFIER || type == TokenType::STRING; }

}  // namespace

// Takes line ends and indentation in any mix and order, but leaves commas, unlike
// skipEntrySeparators.
void Parser::skipLayoutTokens() {
    while (atKind(TokenType::NEWLINE) || atKind(TokenType::INDENT) || atKind(TokenType::DEDENT)) stepOver();
}

// animation -> '(' { key ':' value [','] } ')'      (after the word அசைவூட்டம்)
std::unique_ptr<AnimationNode> Parser::parseAnimation() {
    auto node = std::make_unique<AnimationNode>();
    // Stands when the list names no curve, so an empty list gives a linear animation.
    node->curve = "linear";
    // Kept because the list may run over several lines: both parenthesis checks report this line,
    // not the one where reading stopped.
    int line = peek().line;
    consume(TokenType::LPAREN, "ஸெவோ-203", line);
    while (true) {
        // Also true at the end of input, so a list that is cut off leaves the loop and meets the
        // ')' check below.
        if (atListEnd()) break;
        skipLayoutTokens();
        // Line ends may come before the ')'; without this second test the ')' would be read as a
        // key.
        if (atKind(TokenType::RPAREN)) break;
        parseAnimationSetting(*node);
        skipLayoutTokens();
        skipComma();
        skipLayoutTokens();
    }
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
    return node;
}

void Parser::parseAnimationSetting(AnimationNode& node) {
    // The key is copied because the cursor moves past it before its text, kind and line are used.
    const Token key = peek();
    stepOver();
    skipLayoutTokens();
    if (key.value == "நிலைமை") {
        consume(TokenType::COLON, "ஸெவோ-202");
        skipLayoutTokens();
        // A value of another kind leaves the trigger unchanged but is still passed over, so the
        // next entry starts in the right place.
        if (isNameOrText(peek().type)) node.trigger = peek().value;
        stepOver();
    } else if (key.value == "காலம்" || key.type == TokenType::DURATION) {
        consume(TokenType::COLON, "ஸெவோ-202");
        skipLayoutTokens();
        // Digits go through asciiDigits first because std::stof reads only ASCII ones. Fractions
        // are kept: "0.5" gives 0.5.
        if (atKind(TokenType::NUMBER)) node.duration = std::stof(asciiDigits(peek().value));
        stepOver();
    } else if (key.value == "வகை" || key.type == TokenType::CURVE) {
        consume(TokenType::COLON, "ஸெவோ-202");
        skipLayoutTokens();
        // Unlike the trigger and the duration, a curve of the wrong kind is an error, reported at
        // the line of its key.
        if (!isNameOrText(peek().type)) பிழை("ஸெவோ-262", key.line);
        node.curve = peek().value;
        stepOver();
    } else if (key.value == "இலக்கு" || key.type == TokenType::TARGET) {
        // No colon is consumed here, since parseAnimationTargets takes an optional one itself.
        parseAnimationTargets(node);
    } else if (atKind(TokenType::COLON)) {
        // An unknown key and the first token of its value are passed over.
        stepOver();
        skipLayoutTokens();
        stepOver();
    } else {
        stepOver();
    }
}

// targets -> [':'] '(' { name ':' value [','] } ')'
void Parser::parseAnimationTargets(AnimationNode& node) {
    if (atKind(TokenType::COLON)) stepOver();
    skipLayoutTokens();
    int line = peek().line;
    consume(TokenType::LPAREN, "ஸெவோ-203", line);
    while (true) {
        if (atListEnd()) break;
        skipLayoutTokens();
        if (atKind(TokenType::RPAREN)) break;
        std::string name = peek().value;
        stepOver();
        skipLayoutTokens();
        consume(TokenType::COLON, "ஸெவோ-202");
        skipLayoutTokens();
        // Texts and numbers go to separate maps under the same name; a value of any other kind is
        // passed over and stores nothing.
        if (isNameOrText(peek().type)) node.textTargets[name] = peek().value;
        else if (atKind(TokenType::NUMBER)) node.numericTargets[name] = std::stof(asciiDigits(peek().value));
        stepOver();
        skipLayoutTokens();
        skipComma();
        skipLayoutTokens();
    }
    skipLayoutTokens();
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
}

// target_set -> ['இலக்கு'] ['('] { animation_word [':'] [value] } ')'
// Kept for the animation vocabulary; no widget reads it.
AnimationTargets Parser::parseAnimationTarget() {
    AnimationTargets targets;
    if (atKind(TokenType::TARGET)) stepOver();
    if (atKind(TokenType::LPAREN)) stepOver();
    while (!is_at_end()) {
        if (atKind(TokenType::RPAREN)) {
            stepOver();
            break;
        }
        // The slot is the distance of the word's kind from CLEAR, so this relies on the animation
        // kinds standing together in the enum, in slot order, from CLEAR on.
        int slot = static_cast<int>(peek().type) - static_cast<int>(TokenType::CLEAR);
        stepOver();
        if (slot < 0 || slot >= AnimationTargets::wordCount) continue;
        if (atKind(TokenType::COLON)) stepOver();
        if (slot == static_cast<int>(TokenType::ANIM_COLOR) - static_cast<int>(TokenType::CLEAR)) {
            // Anything but a name or text gives an empty colour and is not consumed; the next
            // round reads it as a word.
            targets.colour = isNameOrText(peek().type) ? peek().value.str() : std::string();
            if (isNameOrText(peek().type)) stepOver();
        } else {
            // A word without a number counts as 0, and the token after it starts the next entry.
            targets.numbers[slot] = atKind(TokenType::NUMBER) ? std::stof(asciiDigits(peek().value)) : 0.0f;
            if (atKind(TokenType::NUMBER)) stepOver();
        }
    }
    return targets;
}

// Kept for the animation vocabulary: reads nothing.
PropertyMap Parser::parseProperties() { return {}; }
