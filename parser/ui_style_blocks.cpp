// Style blocks inside a widget's entry list. Most values are filed unread
// under "style_" and the key for measurement and rendering to find; only the
// text-style block is interpreted here, into the widget's TextStyle.

#include "lexer/tamil_digits.h"
#include "parser/ui_style_blocks.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "parser/parser.h"
#include "parser/ui_alignment.h"
#include "parser/ui_widget_parts.h"

namespace {

// Reads the parenthesised style blocks of a widget into its WidgetParts. Each block parser passes
// readStyleBlock a callback that consumes one entry, while that shared loop deals with the
// parentheses, layout and commas. Constant tables decide which tokens count as keys and under
// which name a value is filed. The block parsers assume the current token is the block's opening
// word, so the caller tests for it first, as parseGenericStyleBlock does. Blocks of one widget
// write into the same property map, so a later value replaces an earlier one under the same name.
const std::string stylePrefix = "style_";

// --- Text style -------------------------------------------------------------

bool isTextStyleKey(const Token& token) {
    // Tests the token kind only, except that a keyword must also have the alignment spelling.
    // Passing here does not mean the key has a rule: a NUMBER token passes, and its value is then
    // parsed and dropped unless its text is in textStyleKeys.
    switch (token.type) {
    case TokenType::IDENTIFIER:
    case TokenType::NUMBER:
    case TokenType::HEIGHT:
    case TokenType::WIDTH:
    case TokenType::STYLE:
    case TokenType::RADIUS:
    case TokenType::SHADOW:
    case TokenType::SOURCE:
    case TokenType::BACKGROUND:
        return true;
    case TokenType::KEYWORD:
        return token.value == "சீரமைப்பு";
    default:
        return false;
    }
}

using TextStyleRule = void (*)(WidgetParts&, const std::string& key, ExpressionPtr& value);

// The colour text is copied out before the expression is moved into the properties, because the
// move leaves value empty. An expression of any other form leaves textStyle.colour as it was but
// is still filed.
void setColour(WidgetParts& parts, const std::string&, ExpressionPtr& value) {
    if (auto* text = dynamic_cast<StringLiteral*>(value.get())) parts.textStyle.colour = text->value;
    else if (auto* name = dynamic_cast<VariableAccess*>(value.get())) parts.textStyle.colour = name->name;
    else if (auto* colour = dynamic_cast<ColorExpression*>(value.get()))
        parts.textStyle.colour = colour->isHex ? colour->hexValue : colour->colourName;
    parts.properties[stylePrefix + "நிறம்"] = std::move(value);
}

// A number literal goes through asciiDigits first, since std::stof does not understand Tamil
// digits. Anything but a literal, such as a variable, leaves the size unchanged.
void setSize(WidgetParts& parts, const std::string&, ExpressionPtr& value) {
    if (auto* number = dynamic_cast<NumberLiteral*>(value.get()))
        parts.textStyle.size = std::stof(asciiDigits(number->value));
    else if (auto* decimal = dynamic_cast<DoubleLiteral*>(value.get()))
        parts.textStyle.size = std::stof(decimal->value);
}

// Text maps to two weights: "bold" gives "700", while any other string, "light" for instance,
// gives "400". A number literal is kept as written, so 600 is stored as the text "600".
void setWeight(WidgetParts& parts, const std::string&, ExpressionPtr& value) {
    if (auto* text = dynamic_cast<StringLiteral*>(value.get()))
        parts.textStyle.weight = (text->value == "தடிமனான" || text->value == "bold") ? "700" : "400";
    else if (auto* number = dynamic_cast<NumberLiteral*>(value.get())) parts.textStyle.weight = number->value;
}

// An empty word means no alignment was found, and the earlier one stays. Two keys lead here, so
// when a block has both, the later usable one wins.
void setAlign(WidgetParts& parts, const std::string&, ExpressionPtr& value) {
    std::string word = alignmentWordOf(value.get(), true);
    if (!word.empty()) parts.textStyle.align = word;
}

void setFont(WidgetParts& parts, const std::string&, ExpressionPtr& value) {
    if (auto* text = dynamic_cast<StringLiteral*>(value.get())) parts.textStyle.font = text->value;
}

// Any boolean literal other than the true word clears the flag; a value that is not a boolean
// literal leaves it alone.
void setFootnote(WidgetParts& parts, const std::string&, ExpressionPtr& value) {
    if (auto* flag = dynamic_cast<BooleanLiteral*>(value.get())) parts.textStyle.footnote = flag->value == "மெய்";
}

void fileUnderStyle(WidgetParts& parts, const std::string& key, ExpressionPtr& value) {
    parts.properties[stylePrefix + key] = std::move(value);
}

// Pairs a key's text with its rule. A rule gets the expression by reference and may move it away,
// so each text must appear in only one row.
struct TextStyleKey {
    std::string_view key;
    TextStyleRule apply;
};

// Keys are matched by text, whatever kind the lexer gave them; any other key
// is read and discarded.
const TextStyleKey textStyleKeys[] = {
    {"நிறம்", setColour},         {"அளவு", setSize},          {"தடிமன்", setWeight},
    {"சீரமைப்பு", setAlign},      {"உரைசீரமைப்பு", setAlign}, {"எழுத்துரு", setFont},
    {"அடிக்குறிப்பு", setFootnote}, {"அகலம்", fileUnderStyle}, {"உயரம்", fileUnderStyle},
    {"வளைவு", fileUnderStyle},    {"பின்னணி", fileUnderStyle}, {"நிழல்", fileUnderStyle},
};

// --- Button style -----------------------------------------------------------

// A key word: a token kind, and the text it must have (any text when empty).
struct KeyWord {
    TokenType kind;
    std::string_view text;
};

// Several spellings of one setting share a row, so the rest of the program has a single property
// name to look up. Both BUTTON_BACKGROUND and the identifier "பொபின்னணி" end up as
// "style_பின்னணி".
struct ButtonStyleKey {
    std::vector<KeyWord> words;
    std::string_view filedAs;
};

const std::vector<ButtonStyleKey> buttonStyleKeys = {
    {{{TokenType::BUTTON_BACKGROUND, ""},
      {TokenType::BACKGROUND, ""},
      {TokenType::IDENTIFIER, "பொபின்னணி"},
      {TokenType::IDENTIFIER, "பின்னணி"}},
     "பின்னணி"},
    {{{TokenType::WIDTH, ""}, {TokenType::IDENTIFIER, "அகலம்"}}, "அகலம்"},
    {{{TokenType::HEIGHT, ""}, {TokenType::IDENTIFIER, "உயரம்"}}, "உயரம்"},
    {{{TokenType::IDENTIFIER, "மேம்படுத்தப்பட்ட_நிறம்"}}, "மேம்படுத்தப்பட்ட_நிறம்"},
    {{{TokenType::BORDER_COLOR, ""}, {TokenType::IDENTIFIER, "கரை_நிறம்"}}, "கரை_நிறம்"},
    {{{TokenType::BORDER_WIDTH, ""}, {TokenType::IDENTIFIER, "கரை_அளவு"}}, "கரை_அளவு"},
    {{{TokenType::TEXT_COLOR, ""}}, "எழுத்து_நிறம்"},
    {{{TokenType::RADIUS, ""}}, "வளைவு"},
    {{{TokenType::SHADOW, ""}}, "நிழல்"},
    {{{TokenType::KEYWORD, "சீரமைப்பு"},
      {TokenType::IDENTIFIER, "சீரமைப்பு"},
      {TokenType::STYLE, "சீரமைப்பு"},
      {TokenType::IDENTIFIER, "உரைசீரமைப்பு"},
      {TokenType::STYLE, "உரைசீரமைப்பு"}},
     "உரைசீரமைப்பு"},
};

bool matches(const KeyWord& word, const Token& token) {
    return token.type == word.kind && (word.text.empty() || token.value == word.text);
}

// The result points into the constant table and stays valid while parsing; null means the token is
// no button style key.
const ButtonStyleKey* buttonStyleKeyOf(const Token& token) {
    for (const ButtonStyleKey& key : buttonStyleKeys)
        for (const KeyWord& word : key.words)
            if (matches(word, token)) return &key;
    return nullptr;
}

// --- Keyed style blocks -----------------------------------------------------

struct KeyedBlock {
    StyleBlock block;
    TokenType word;
    std::vector<std::string_view> identifierWords;
    std::vector<TokenType> genericKeys;  // empty: not read by a generic widget
    // Used when the widget that owns the block reads it, in place of genericKeys.
    std::vector<TokenType> ownKeys;
};

// The two key lists of a row can differ on purpose-built lines: a STYLE token is a search key only
// for the owning widget, while RADIUS and SHADOW are alert keys only for a generic one.
const std::vector<KeyedBlock> keyedBlocks = {
    {StyleBlock::Search,
     TokenType::SEARCH_STYLE,
     {"தேடல்_பாணி", "தேடுபொறி_பாணி"},
     {TokenType::IDENTIFIER, TokenType::HEIGHT, TokenType::WIDTH, TokenType::RADIUS, TokenType::BACKGROUND,
      TokenType::FIELD_BACKGROUND, TokenType::FONT_SIZE},
     {TokenType::IDENTIFIER, TokenType::HEIGHT, TokenType::WIDTH, TokenType::STYLE, TokenType::RADIUS,
      TokenType::BACKGROUND, TokenType::FIELD_BACKGROUND, TokenType::FONT_SIZE}},
    {StyleBlock::Alert,
     TokenType::ALERT_STYLE,
     {"எச்சரிக்கை_பாணி"},
     {TokenType::IDENTIFIER, TokenType::HEIGHT, TokenType::WIDTH, TokenType::RADIUS, TokenType::SHADOW,
      TokenType::BACKGROUND},
     {TokenType::IDENTIFIER, TokenType::HEIGHT, TokenType::WIDTH, TokenType::BACKGROUND}},
    {StyleBlock::Badge,
     TokenType::BADGE_STYLE,
     {"வில்லை_பாணி", "பேட்ஜ்_பாணி"},
     {TokenType::IDENTIFIER, TokenType::HEIGHT, TokenType::WIDTH, TokenType::STYLE, TokenType::RADIUS,
      TokenType::BACKGROUND},
     {TokenType::IDENTIFIER, TokenType::HEIGHT, TokenType::WIDTH, TokenType::STYLE, TokenType::RADIUS,
      TokenType::BACKGROUND}},
    {StyleBlock::Card,
     TokenType::CARD_STYLE,
     {"அட்டை_பாணி"},
     {},
     {TokenType::IDENTIFIER, TokenType::HEIGHT, TokenType::WIDTH, TokenType::RADIUS, TokenType::SHADOW,
      TokenType::BACKGROUND, TokenType::ELEVATION}},
};

// A block without a row would get the first entry, Search, so a new StyleBlock value needs its own
// row here.
const KeyedBlock& keyedBlockOf(StyleBlock block) {
    for (const KeyedBlock& entry : keyedBlocks)
        if (entry.block == block) return entry;
    return keyedBlocks.front();
}

// The dedicated token kind is enough whatever its text; a plain identifier must match one of the
// listed spellings.
bool isBlockWord(const KeyedBlock& block, const Token& token) {
    if (token.type == block.word) return true;
    if (token.type != TokenType::IDENTIFIER) return false;
    for (std::string_view word : block.identifierWords)
        if (token.value == word) return true;
    return false;
}

}  // namespace

// block -> word '(' { pair [','] } ')'
// The word's line is the block's line for both of its parenthesis errors.
void Parser::readStyleBlock(const std::function<void()>& readPair) {
    // The callback must consume at least one token on each call, because the loop below has no
    // progress check and would otherwise never end.
    int line = peek().line;
    stepOver();
    consume(TokenType::LPAREN, "ஸெவோ-203", line);
    while (true) {
        skipNewlines();
        if (atListEnd()) break;
        skipIndentation();
        // Tested again because a closing ')' on an indented line becomes the current token only
        // after the indentation is skipped.
        if (atKind(TokenType::RPAREN)) break;
        readPair();
        skipComma();
    }
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
}

// text_style -> 'உரைபாணி' '(' { key ':' expression } ')'
void Parser::parseTextStyleBlock(WidgetParts& parts) {
    readStyleBlock([&] {
        // Copied, because the key's text is still needed after the parser has moved past it and
        // its value.
        const Token key = peek();
        // Stricter than the other blocks: a token of the wrong kind ends the parse here, where
        // they step over it.
        if (!isTextStyleKey(key)) பிழை("ஸெவோ-252", key.line);
        stepOver();
        skipNewlines();
        consume(TokenType::COLON, "ஸெவோ-202");
        skipNewlines();
        ExpressionPtr value = parseAssignment();
        // The value has been parsed by now, so an unlisted key still has its whole expression
        // consumed and the next entry starts in the right place.
        for (const TextStyleKey& rule : textStyleKeys)
            if (rule.key == key.value) rule.apply(parts, key.value, value);
    });
}

// style_word -> 'பாணி' ':' [ 'உரைபொ_பாணி' '(' { IDENTIFIER ':' expression } ')' ]
void Parser::parseStyleWordEntry(PropertyMap& properties) {
    stepOver();
    consume(TokenType::COLON, "ஸெவோ-202");
    // With any other token after the colon nothing is filed, and that token stays current for the
    // caller to read.
    if (!atKind(TokenType::TEXT_BUTTON_STYLE)) return;
    readStyleBlock([&] {
        // Other tokens are skipped singly, but an identifier commits to a pair and must be
        // followed by a colon.
        if (!atKind(TokenType::IDENTIFIER)) return stepOver();
        std::string key = peek().value;
        stepOver();
        consume(TokenType::COLON, "ஸெவோ-202");
        properties[stylePrefix + key] = parseAssignment();
    });
}

// button_style -> 'பொ_பாணி' '(' { key_word ':' expression } ')'
void Parser::parseButtonStyleBlock(PropertyMap& properties) {
    readStyleBlock([&] {
        const ButtonStyleKey* key = buttonStyleKeyOf(peek());
        // Drops one token, not the whole pair: for an unknown name followed by ": 3", the name,
        // the colon and the 3 go in three separate calls.
        if (key == nullptr) return stepOver();
        stepOver();
        consume(TokenType::COLON, "ஸெவோ-202");
        properties[stylePrefix + std::string(key->filedAs)] = parseAssignment();
    });
}

bool Parser::atStyleBlockWord(StyleBlock block) const { return isBlockWord(keyedBlockOf(block), peek()); }

// keyed_style -> word '(' { key ':' expression } ')'
void Parser::parseKeyedStyleBlock(PropertyMap& properties, StyleBlock block, StyleContext context) {
    const KeyedBlock& entry = keyedBlockOf(block);
    const std::vector<TokenType>& keyKinds = context == StyleContext::Generic ? entry.genericKeys : entry.ownKeys;
    readStyleBlock([&] {
        bool isKey = std::find(keyKinds.begin(), keyKinds.end(), peek().type) != keyKinds.end();
        // Both the kind and a following colon are needed, so a stray word of a key kind is skipped
        // without an error.
        if (!isKey || !nextIsColon()) return stepOver();
        std::string key = peek().value;
        stepOver();
        consume(TokenType::COLON, "ஸெவோ-202");
        // Filed under the spelling in the source; unlike button styles, different spellings are
        // not merged.
        properties[stylePrefix + key] = parseAssignment();
    });
}

bool Parser::atBoxStyleWord() const {
    return atKind(TokenType::BOX_STYLE) || atWord("பெட்டி_பாணி", {TokenType::IDENTIFIER});
}

// box_style -> 'பெட்டி_பாணி' '(' { any_token ':' expression } ')'
void Parser::parseBoxStyleBlock(PropertyMap& properties) {
    readStyleBlock([&] {
        // A comma is ruled out first, since any other token followed by a colon counts as a key,
        // whatever its kind.
        if (atKind(TokenType::COMMA) || !nextIsColon()) return stepOver();
        // The one renamed key: both background spellings share "style_பின்னணி", so the later of
        // the two stays.
        std::string key = peek().value == "பெட்டிபின்னணி" ? "பின்னணி" : peek().value;
        stepOver();
        consume(TokenType::COLON, "ஸெவோ-202");
        properties[stylePrefix + key] = parseAssignment();
    });
}

// The style blocks a generic widget reads; false when the current token
// opens none of them.
bool Parser::parseGenericStyleBlock(WidgetParts& parts) {
    // Returning true means the block has been consumed through its ')'; on false no token has been
    // taken, so the caller can try other entries.
    if (atKind(TokenType::BUTTON_STYLE)) {
        parseButtonStyleBlock(parts.properties);
        return true;
    }
    if (atBoxStyleWord()) {
        parseBoxStyleBlock(parts.properties);
        return true;
    }
    // Card is left out to match its empty genericKeys, with which every entry would be skipped.
    for (StyleBlock block : {StyleBlock::Search, StyleBlock::Alert, StyleBlock::Badge}) {
        if (atStyleBlockWord(block)) {
            parseKeyedStyleBlock(parts.properties, block, StyleContext::Generic);
            return true;
        }
    }
    return false;
}
