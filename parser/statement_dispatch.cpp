// The statement dispatcher: the current token picks the statement parser;
// anything that no statement word claims is an expression.

#include <array>

#include "parser/parser.h"

namespace {

using Route = StatementPtr (*)(Parser&, bool inStruct);

struct KeywordRoute {
    std::string_view word;
    Route parse;
};

// Statement words in the order they are tested. "வகை" and "செயல்" are
// declarations only in the shapes their guards accept; otherwise the line
// is an expression.
const std::array<KeywordRoute, 17> keywordRoutes = {{
    {"வடிவமைப்பு", [](Parser& p, bool) { return p.parseAbstractStructStatement(); }},
    {"நூஇறக்கி", [](Parser& p, bool) { return p.parseImportStatement(); }},
    {"அச்சிடு", [](Parser& p, bool) { return p.parsePrintStatement(); }},
    {"எனில்", [](Parser& p, bool) { return p.parseIfStatement(); }},
    {"முயற்சி", [](Parser& p, bool) { return p.parseTryCatchStatement(); }},
    {"சுற்று", [](Parser& p, bool) { return p.parseWhileStatement(); }},
    {"காத்திரு", [](Parser& p, bool) { return p.parseWaitStatement(); }},
    {"தேர்வு", [](Parser& p, bool) { return p.parseSwitchStatement(); }},
    {"ஒவ்வொன்றாக", [](Parser& p, bool) { return p.parseForStatement(); }},
    {"நிறுத்து", [](Parser& p, bool) { return p.parseBreakStatement(); }},
    {"தொடர்", [](Parser& p, bool) { return p.parseContinueStatement(); }},
    {"கட்டமைப்பு", [](Parser& p, bool) { return p.parseStructDefinitionStatement(); }},
    {"விடு", [](Parser& p, bool) { return p.parsePassStatement(); }},
    {"வகை", [](Parser& p, bool) { return p.parseVagaiStatement(); }},
    {"செயல்", [](Parser& p, bool inStruct) { return p.parseFunctionDefinitionStatement(inStruct); }},
    {"திரும்பு", [](Parser& p, bool) { return p.parseReturnStatement(); }},
    {"பொது", [](Parser&, bool) { return StatementPtr(); }},  // the structure parser handles it
}};

bool nextIs(const Parser& parser, TokenType type) {
    const Token* next = parser.lookAhead(1);
    return next && next->type == type;
}

// The guards of the rows that apply only in some shapes.
bool routeApplies(const Parser& parser, std::string_view word, bool inStruct) {
    if (word == "வகை") return nextIs(parser, TokenType::IDENTIFIER);
    if (word == "செயல்") return !nextIs(parser, TokenType::ASSIGN);
    if (word == "பொது") return inStruct;
    return true;
}

}  // namespace

// statement -> keyword statement | refresh | web application | rtdb read
//            | expression
StatementPtr Parser::parseStatement(bool inStruct) {
    NestingGuard guard(*this);
    const Token& token = peek();
    if (token.type == TokenType::KEYWORD) {
        for (const KeywordRoute& route : keywordRoutes)
            if (token.value == route.word && routeApplies(*this, route.word, inStruct))
                return route.parse(*this, inStruct);
    }
    switch (token.type) {
    case TokenType::RTDB_READ:
        return parseRTDBReadStatement();
    case TokenType::SET_STATE:
        return parseSetStateStatement();
    case TokenType::WEB_APP:
        return parseWebApp();
    case TokenType::INDENT:
        பிழை("ஸெவோ-111", token.line);
    case TokenType::DEDENT:
    case TokenType::NEWLINE:
        return nullptr;
    default:
        return parseExpressionFallback(inStruct);
    }
}

// refresh -> "புதுப்பி" "(" ")"
StatementPtr Parser::parseSetStateStatement() {
    int line = advance().line;
    consume(TokenType::LPAREN, "ஸெவோ-203", line);
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
    return std::make_unique<SetStateStatement>();
}
