// Structures: fields with initial values, methods, public and private member
// groups, and an optional parent (a structure or an abstract structure).

#include <map>

#include "parser/parser.h"

struct StructBody {
    std::vector<std::unique_ptr<VarDeclaration>> fields;
    std::vector<std::unique_ptr<FunctionDefinitionStatement>> methods;
    std::map<std::string, FunctionDefinitionStatement*> methodsByName;  // a later one replaces
    StatementList retainedStatements;
};

namespace {

bool nextIs(const Parser& parser, TokenType type) {
    const Token* next = parser.lookAhead(1);
    return next && next->type == type;
}

void addMethod(StructBody& body, std::unique_ptr<FunctionDefinitionStatement> method) {
    body.methodsByName[method->name.value] = method.get();
    body.methods.push_back(std::move(method));
}

}  // namespace

// struct -> "கட்டமைப்பு" name [ "(" IDENTIFIER ")" ] ":" NEWLINE INDENT
//           { member } DEDENT
StatementPtr Parser::parseStructDefinitionStatement() {
    advance();
    // A structure is built by calling its name, and a widget word before "("
    // is read as that widget: such a name could never be used.
    if (!isValidVariableName(peek()) || isWidgetToken(peek())) பிழை("ஸெவோ-210", peek().line);
    Token name = advance();
    Token parent = name;
    bool hasParent = false;
    if (check(TokenType::LPAREN)) {
        int openLine = advance().line;
        if (!check(TokenType::IDENTIFIER)) பிழை("ஸெவோ-210", peek().line);
        parent = advance();
        hasParent = true;
        consume(TokenType::RPAREN, "ஸெவோ-204", openLine);
    }
    expectColonNewlineIndent();
    StructBody body;
    for (;;) {
        skipNewlines();
        if (check(TokenType::DEDENT) || is_at_end()) break;
        parseStructMember(body);
    }
    if (is_at_end()) பிழை("ஸெவோ-292", peek().line);
    advance();
    if (hasParent) checkStructParent(body, name, parent);
    auto node = std::make_unique<StructDefinitionStatement>(name, parent, hasParent, std::move(body.fields),
                                                            std::move(body.methods));
    node->retainedStatements = std::move(body.retainedStatements);
    structDefinitions[name.value] = node.get();
    return node;
}

// member -> method | [ private-word ] [ "பொது" ] ( field | statement )
//         | private-word "(" group | "பொது" "(" group
void Parser::parseStructMember(StructBody& body) {
    if (checkKeyword("செயல்")) return parseStructMethod(body);
    bool isPrivate = false;
    if (check(TokenType::PRIVATE)) {
        if (nextIs(*this, TokenType::LPAREN)) return parseStructGroup(body, true);
        advance();
        isPrivate = true;
    }
    if (checkKeyword("பொது")) {
        if (nextIs(*this, TokenType::LPAREN)) return parseStructGroup(body, false);
        advance();
    }
    if (check(TokenType::IDENTIFIER) && nextIs(*this, TokenType::ASSIGN)) return parseStructField(body, isPrivate);
    parseStructStatementMember(body, isPrivate);
}

// method -> "செயல்" name "(" parameters ":" block     (no receiver required)
void Parser::parseStructMethod(StructBody& body) {
    advance();
    if (!isValidVariableName(peek())) பிழை("ஸெவோ-231", peek().line);
    Token name = advance();
    consume(TokenType::LPAREN, "ஸெவோ-203", name.line);
    std::vector<Param> params = parseParameterList(name.line);
    if (!check(TokenType::COLON)) பிழை("ஸெவோ-202", peek().line);
    advance();
    ++functionDepth;
    BlockPtr methodBody = parseBlockStatement(false);
    --functionDepth;
    addMethod(body, std::make_unique<FunctionDefinitionStatement>(std::move(name), std::move(params),
                                                                  std::move(methodBody)));
    skipNewlines();
}

// field -> IDENTIFIER "=" assignment NEWLINE
void Parser::parseStructField(StructBody& body, bool isPrivate) {
    std::string name = advance().value;
    advance();
    auto field = std::make_unique<VarDeclaration>(std::move(name), parseAssignment(), VarType::Auto);
    field->isPrivate = isPrivate;
    body.fields.push_back(std::move(field));
    if (!check(TokenType::NEWLINE)) பிழை("ஸெவோ-202", peek().line);
    skipNewlines();
}

// Any other line of the body is parsed as a statement and kept only when it
// is a field or a method.
void Parser::parseStructStatementMember(StructBody& body, bool isPrivate) {
    bool kept = keepStructMember(body, parseStatement(true), isPrivate);
    if (check(TokenType::DEDENT)) return;
    if (!kept && !check(TokenType::NEWLINE)) பிழை("ஸெவோ-202", peek().line);
    skipNewlines();
}

// Files a member statement; false when it is neither a field, a method nor
// nothing.
bool Parser::keepStructMember(StructBody& body, StatementPtr member, bool isPrivate) {
    if (!member) return true;
    if (auto* field = dynamic_cast<VarDeclaration*>(member.get())) {
        field->isPrivate = field->isPrivate || isPrivate;
        member.release();
        body.fields.emplace_back(field);
        return true;
    }
    if (auto* method = dynamic_cast<FunctionDefinitionStatement*>(member.get())) {
        method->isPrivate = isPrivate;
        member.release();
        addMethod(body, std::unique_ptr<FunctionDefinitionStatement>(method));
        return true;
    }
    // No member, but a structure declared in it may be in the tables: it
    // lives with the enclosing structure.
    body.retainedStatements.push_back(std::move(member));
    return false;
}

// group -> ( private-word | "பொது" ) "(" { statement } ")"
void Parser::parseStructGroup(StructBody& body, bool isPrivate) {
    advance();
    int openLine = advance().line;
    for (;;) {
        skipNewlines();
        if (check(TokenType::RPAREN) || is_at_end()) break;
        while (check(TokenType::INDENT) || check(TokenType::DEDENT)) advance();
        if (check(TokenType::RPAREN) || is_at_end()) break;
        if (checkKeyword("பொது")) {
            advance();  // a visibility word inside a group says nothing more
            continue;
        }
        keepStructMember(body, parseStatement(true), isPrivate);
        skipNewlines();
    }
    consume(TokenType::RPAREN, "ஸெவோ-204", openLine);
    skipNewlines();
}

// The parent must be declared before: an abstract parent's methods must all
// be implemented with the same parameter count.
void Parser::checkStructParent(const StructBody& body, const Token& name, const Token& parent) {
    auto abstractParent = abstractStructDefinitions.find(parent.value);
    if (abstractParent != abstractStructDefinitions.end()) {
        for (const AbstractMethod& required : abstractParent->second->methods) {
            auto method = body.methodsByName.find(required.name.value);
            if (method == body.methodsByName.end() || method->second->params.size() != required.params.size())
                பிழை("ஸெவோ-273", name.line);
        }
        return;
    }
    if (!structDefinitions.count(parent.value)) பிழை("ஸெவோ-272", name.line);
}
