// Function definitions and the parameter list shared with methods and
// abstract method signatures.

#include "parser/parser.h"

// parameters -> [ param { "," param } ] ")"
// param      -> [ "மாற்று" ] name
std::vector<Param> Parser::parseParameterList(int nameLine) {
    std::vector<Param> params;
    if (!check(TokenType::RPAREN)) {
        // One allocation: the names are single tokens between commas.
        std::size_t count = 1;
        // Counts commas only as far as the first line end, so a list spread over several lines may
        // reserve too little and the vector then grows as usual. For "a, b, c)" two commas give
        // room for 3.
        for (std::size_t at = current; tokens[at].type != TokenType::RPAREN && tokens[at].type != TokenType::NEWLINE &&
                                       tokens[at].type != TokenType::END_OF_FILE;
             ++at)
            count += tokens[at].type == TokenType::COMMA;
        params.reserve(count);
        for (;;) {
            // Line breaks are skipped before a parameter only: the list may wrap after "(" or a
            // comma, but not before a comma or ")".
            skipNewlines();
            bool isMutable = checkKeyword("மாற்று");
            if (isMutable) advance();
            if (!isValidVariableName(peek())) பிழை("ஸெவோ-232", peek().line);
            params.push_back(Param{advance(), isMutable});
            if (!check(TokenType::COMMA)) break;
            advance();
        }
    }
    consume(TokenType::RPAREN, "ஸெவோ-204", nameLine);
    return params;
}

bool hasReceiver(const std::vector<Param>& params) {
    return !params.empty() && (params.front().name.value == "தான்" || params.front().name.value == "self");
}

// function -> "செயல்" name "(" parameters ":" block
StatementPtr Parser::parseFunctionDefinitionStatement(bool inStruct) {
    advance();
    if (!isValidVariableName(peek())) பிழை("ஸெவோ-231", peek().line);
    Token name = advance();
    consume(TokenType::LPAREN, "ஸெவோ-203", name.line);
    std::vector<Param> params = parseParameterList(name.line);
    if (!check(TokenType::COLON)) பிழை("ஸெவோ-202", peek().line);
    advance();
    if (inStruct && !hasReceiver(params)) பிழை("ஸெவோ-271", name.line);
    // Entered before the body is parsed, so the name is already in the table there. It is a copy,
    // because params moves into the node below. Methods stay out, as the key is the bare name.
    if (!inStruct) functionParams[name.value] = params;
    ++functionDepth;
    // Passes false even for a method: its body holds ordinary statements, so a function nested in
    // it needs no receiver.
    BlockPtr body = parseBlockStatement(false);
    --functionDepth;
    return std::make_unique<FunctionDefinitionStatement>(std::move(name), std::move(params), std::move(body));
}
