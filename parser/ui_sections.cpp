// The sections of a web application: database manager with its Firebase
// settings, header, body and definition. They check a few header values and
// build the section nodes; nothing is evaluated.

#include <string>
#include <string_view>
#include <vector>

#include "parser/parser.h"

namespace {

enum class ValueForm { Anything, Text, Colour };

struct HeaderKey {
    TokenType kind;
    std::string_view text;      // empty: any text of the kind
    std::string_view storedAs;  // empty: the key's own text
    ValueForm form;
    const char* code;
};

// Tried in order; the last row takes every other identifier.
const std::vector<HeaderKey> headerKeys = {
    {TokenType::BOX_BACKGROUND, "", "பின்னணி", ValueForm::Colour, "ஸெவோ-362"},
    {TokenType::BACKGROUND, "", "பின்னணி", ValueForm::Colour, "ஸெவோ-362"},
    {TokenType::IDENTIFIER, "பின்னணி", "பின்னணி", ValueForm::Colour, "ஸெவோ-362"},
    {TokenType::BACKGROUND_IMAGE, "", "பின்னணிபடம்", ValueForm::Text, "ஸெவோ-303"},
    {TokenType::BACKGROUND_VIDEO, "", "பின்னணிகாணொளி", ValueForm::Text, "ஸெவோ-303"},
    {TokenType::PAGE, "", "பக்கம்", ValueForm::Anything, nullptr},
    {TokenType::IDENTIFIER, "இணைய_தலைப்பு", "", ValueForm::Text, "ஸெவோ-402"},
    {TokenType::IDENTIFIER, "சின்னம்", "", ValueForm::Text, "ஸெவோ-402"},
    {TokenType::IDENTIFIER, "", "", ValueForm::Anything, nullptr},
};

const HeaderKey* headerKeyOf(const Token& token) {
    for (const HeaderKey& key : headerKeys)
        if (token.type == key.kind && (key.text.empty() || token.value == key.text)) return &key;
    return nullptr;
}

// A missing value is of no form.
bool hasForm(const Expression* value, ValueForm form) {
    switch (form) {
    case ValueForm::Anything:
        return true;
    case ValueForm::Text:
        return dynamic_cast<const StringLiteral*>(value) != nullptr;
    case ValueForm::Colour:
        return dynamic_cast<const StringLiteral*>(value) != nullptr ||
               dynamic_cast<const ColorExpression*>(value) != nullptr ||
               dynamic_cast<const GetExpression*>(value) != nullptr;
    }
    return false;
}

}  // namespace

// database_manager -> 'தரவுத்தளமேலாண்மை' '(' { firebase_config | other_token } ')'
// The last Firebase group wins.
StatementPtr Parser::parseDatabaseManager() {
    int line = consume(TokenType::DATABASE_MANAGER, "ஸெவோ-241").line;
    consume(TokenType::LPAREN, "ஸெவோ-203", line);
    std::unique_ptr<FirebaseConfigNode> config;
    while (!atListEnd()) {
        skipNewlines();
        skipIndentation();
        if (atKind(TokenType::FIREBASE_CONFIG)) config = parseFirebaseConfig();
        else if (atKind(TokenType::RPAREN)) break;
        else stepOver();
        skipComma();
    }
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
    return std::make_unique<DatabaseManagerNode>(std::move(config));
}

// firebase_config -> 'பயர்பேசு_அமைப்பு' '(' { IDENTIFIER ':' expression } ')'
std::unique_ptr<FirebaseConfigNode> Parser::parseFirebaseConfig() {
    int line = consume(TokenType::FIREBASE_CONFIG, "ஸெவோ-241").line;
    consume(TokenType::LPAREN, "ஸெவோ-203", line);
    PropertyMap settings;
    while (!atListEnd()) {
        skipNewlines();
        skipIndentation();
        if (atKind(TokenType::IDENTIFIER)) parsePropertyEntry(settings);
        else if (atKind(TokenType::RPAREN)) break;
        else stepOver();
        skipComma();
    }
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
    return std::make_unique<FirebaseConfigNode>(std::move(settings));
}

// header -> 'தலைமை' '(' { key ':' expression [','] } ')'
// Keys outside the table are dropped token by token.
StatementPtr Parser::parseHeader() {
    int line = consume(TokenType::HEADER, "ஸெவோ-243").line;
    consume(TokenType::LPAREN, "ஸெவோ-203", line);
    PropertyMap properties;
    while (true) {
        if (atKind(TokenType::NEWLINE)) skipNewlines();
        else if (atKind(TokenType::RPAREN)) break;
        skipIndentation();
        if (atKind(TokenType::COMMA)) {
            stepOver();
            continue;
        }
        if (atListEnd()) break;
        parseHeaderEntry(properties);
    }
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
    return std::make_unique<HeaderNode>("தலைமை", std::move(properties), StatementList{}, ScreenConfig{});
}

void Parser::parseHeaderEntry(PropertyMap& properties) {
    const Token keyWord = peek();
    const HeaderKey* key = headerKeyOf(keyWord);
    if (key == nullptr) return stepOver();
    stepOver();
    consume(TokenType::COLON, "ஸெவோ-202");
    ExpressionPtr value = parseAssignment();
    if (!hasForm(value.get(), key->form)) பிழை(key->code, keyWord.line);
    properties[key->storedAs.empty() ? keyWord.value.str() : std::string(key->storedAs)] = std::move(value);
}

// body -> 'குமரி' '(' [ widget ] ')'
// The body holds one root widget; a second one fails at the closing ')'.
StatementPtr Parser::parseUIBody() {
    int line = consume(TokenType::UI_BODY, "ஸெவோ-242").line;
    consume(TokenType::LPAREN, "ஸெவோ-203", line);
    skipNewlines();
    while (atKind(TokenType::INDENT)) stepOver();
    StatementPtr root;
    if (!atKind(TokenType::RPAREN)) root = parseWidget();
    skipNewlines();
    while (atKind(TokenType::DEDENT)) stepOver();
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
    return root;
}

// definition -> 'வரையறை' '(' { statement } ')'
StatementPtr Parser::parseDefinition() {
    int line = consume(TokenType::DEFINITION, "ஸெவோ-244").line;
    consume(TokenType::LPAREN, "ஸெவோ-203", line);
    auto block = std::make_unique<BlockStatement>();
    while (!atListEnd()) {
        skipNewlines();
        skipIndentation();
        // The end of input here is an unclosed section, not a statement.
        if (atListEnd()) break;
        int32_t before = current;
        block->statements.push_back(parseStatement(false));
        if (current == before) stepOver();
        skipNewlines();
    }
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
    return std::make_unique<LogicBlockNode>(std::move(block));
}
