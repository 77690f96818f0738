// The loosest level of the expression grammar: arrow lambdas, assignment to
// a variable, a member or an element, and the view-state ':' form.

#include <array>
#include <utility>

#include "parser/expression_copy.h"
#include "parser/parser.h"

namespace {

bool isOperator(const Token* token, const char* word) {
    return token && token->type == TokenType::OPERATOR && token->value == word;
}

// "=>" is one token; "=" followed by the word for greater spells it too.
// Returns the arrow's length in tokens, 0 when there is none at `index`.
int arrowAt(const TokenList& tokens, size_t index) {
    const Token* first = index < tokens.size() ? &tokens[index] : nullptr;
    const Token* second = index + 1 < tokens.size() ? &tokens[index + 1] : nullptr;
    if (isOperator(first, "=>")) return 1;
    if (first && first->type == TokenType::ASSIGN && isOperator(second, "பெரிது")) return 2;
    return 0;
}

bool isAssignmentWord(TokenType type) {
    return type == TokenType::ASSIGN || type == TokenType::COMPOUND_ASSIGN || type == TokenType::RESERVED_134 ||
           type == TokenType::INCREMENT || type == TokenType::DECREMENT;
}

// The operation each compound word applies before it stores.
struct CompoundWord {
    const char* word;
    const char* operation;
};

// Two words may share one operation. The 12 must match the rows: one row too many does not
// compile, one too few leaves a null word for operationOf to compare with.
constexpr std::array<CompoundWord, 12> compoundWords = {{
    {"கூட்டிசேர்", "கூட்டு"},
    {"ஒன்றுசேர்", "கூட்டு"},
    {"கழிசேர்", "கழி"},
    {"ஒன்றுகழி", "கழி"},
    {"பெருக்குசேர்", "பெருக்கு"},
    {"வகுசேர்", "வகு"},
    {"மீதிசேர்", "மீதி"},
    {"பெஇசேர்", "பெருக்குஇருமை"},
    {"கூட்டுஇசேர்", "கூட்டுஇருமை"},
    {"வேஇசேர்", "வேறுஇருமை"},
    {"இடதுஇசேர்", "இடதுஇருமை"},
    {"வலதுஇசேர்", "வலதுஇருமை"},
}};

const char* operationOf(const Token& op) {
    for (const CompoundWord& entry : compoundWords)
        if (op.value == entry.word) return entry.operation;
    return nullptr;
}

const char* viewStateName = "காட்சி_நிலை";

// Builds a second expression for one part of the target and leaves the part itself in place for
// the store. A part that isRereadable refuses is not copied, as the copy would evaluate it again;
// a variable named hiddenName is read instead.
ExpressionPtr targetPart(const ExpressionPtr& part, const char* hiddenName, CopyAllowance& allowance) {
    if (!part) return nullptr;
    if (isRereadable(*part)) return copyExpression(*part, allowance);
    auto access = std::make_unique<VariableAccess>(hiddenName);
    access->line = part->line;
    return access;
}

// The target read back for a compound word: its names and literals copied,
// its other parts by the hidden names the store binds them to.
ExpressionPtr rereadTarget(const Expression& target, CopyAllowance& allowance) {
    ExpressionPtr reread;
    if (auto* index = dynamic_cast<const IndexExpression*>(&target)) {
        ExpressionPtr object = targetPart(index->object, kTargetObjectName, allowance);
        ExpressionPtr key = targetPart(index->index, kTargetKeyName, allowance);
        if (!object || !key) return nullptr;
        reread = std::make_unique<IndexExpression>(std::move(object), std::move(key));
    } else if (auto* member = dynamic_cast<const GetExpression*>(&target)) {
        ExpressionPtr object = targetPart(member->object, kTargetObjectName, allowance);
        if (!object) return nullptr;
        reread = std::make_unique<GetExpression>(std::move(object), member->member);
    } else {
        return nullptr;
    }
    reread->line = target.line;
    return reread;
}

}  // namespace

// assignment -> arrow-lambda
//             | ternary [ ( "=" | compound-word ) assignment ]
//             | "காட்சி_நிலை" "." name ":" assignment
ExpressionPtr Parser::parseAssignment() {
    NestingGuard guard(*this);
    // Tested before parseTernary, which would otherwise take the parameter name or the parenthesis
    // as an ordinary operand.
    if (arrowLambdaStartsHere()) return parseArrowLambda();
    ExpressionPtr left = parseTernary();
    if (isAssignmentWord(peek().type) && !is_at_end()) {
        Token op = advance();
        // Recursion makes assignment right-associative: in a = b = 3 the value of the outer
        // assignment is the whole node for b = 3.
        ExpressionPtr value = parseAssignment();
        if (!left) பிழை("ஸெவோ-211", op.line);
        // The nodes built for an element or member store have no field for the operator, so a
        // compound word is folded into the value. A variable skips this: its AssignmentExpression
        // carries op. This must precede buildAssignment, which moves the target's parts away.
        if (op.type != TokenType::ASSIGN &&
            (dynamic_cast<IndexExpression*>(left.get()) || dynamic_cast<GetExpression*>(left.get())))
            value = readModifyValue(*left, op, std::move(value));
        return buildAssignment(std::move(left), op, std::move(value));
    }
    // A ':' is consumed only after a member of the view-state name; otherwise it stays the next
    // token for the caller.
    if (!check(TokenType::COLON)) return left;
    auto* member = dynamic_cast<GetExpression*>(left.get());
    auto* object = member ? dynamic_cast<VariableAccess*>(member->object.get()) : nullptr;
    if (object && object->name == viewStateName) {
        int line = advance().line;
        // make_unique takes the object by reference and moves it only in the constructor, so
        // member stays readable whatever order the arguments are evaluated in.
        auto node = std::make_unique<SetMemberExpression>(std::move(member->object), member->member, parseAssignment());
        node->line = line;
        return node;
    }
    return left;
}

// The target kinds are distinct classes, so the most common is tested first.
ExpressionPtr Parser::buildAssignment(ExpressionPtr target, const Token& op, ExpressionPtr value) {
    ExpressionPtr node;
    if (auto* variable = dynamic_cast<VariableAccess*>(target.get())) {
        node = std::make_unique<AssignmentExpression>(variable->name, op, std::move(value));
    } else if (auto* index = dynamic_cast<IndexExpression*>(target.get())) {
        // x[2] = 5 becomes the call _set_index_internal(x, 2, 5): object, index and value in this
        // order.
        ExpressionList arguments;
        arguments.push_back(std::move(index->object));
        arguments.push_back(std::move(index->index));
        arguments.push_back(std::move(value));
        node = std::make_unique<CallExpression>(std::make_unique<VariableAccess>("_set_index_internal"),
                                                std::move(arguments));
    } else if (auto* member = dynamic_cast<GetExpression*>(target.get())) {
        node = std::make_unique<SetMemberExpression>(std::move(member->object), member->member, std::move(value));
    } else {
        // node is still null here, so the lines below rely on பிழை not returning.
        பிழை("ஸெவோ-211", op.line);
    }
    node->line = op.line;
    return node;
}

// A compound word after a member or an element: the stored value is the
// word's operation on the target's current value and the right-hand side.
ExpressionPtr Parser::readModifyValue(const Expression& target, const Token& op, ExpressionPtr value) {
    const char* operation = operationOf(op);
    if (!operation) பிழை("ஸெவோ-211", op.line);
    // The allowance starts from copyNodesLeft and the remainder is written back, so the compound
    // assignments of one parser draw on a single budget instead of each starting afresh.
    CopyAllowance allowance{copyNodesLeft};
    ExpressionPtr currentValue = rereadTarget(target, allowance);
    copyNodesLeft = allowance.nodes;
    // Tested before the null check, so running out of allowance is reported as ஸெவோ-382 even when
    // currentValue is null too.
    if (allowance.exhausted) பிழை("ஸெவோ-382", op.line);
    if (!currentValue) பிழை("ஸெவோ-211", op.line);
    Token operatorToken{TokenType::OPERATOR, operation, op.line};
    // x.n கூட்டிசேர் 2 gives a BinaryExpression of x.n, கூட்டு and 2, which buildAssignment then
    // stores in x.n.
    auto node = std::make_unique<BinaryExpression>(std::move(currentValue), operatorToken, std::move(value));
    node->line = op.line;
    return node;
}

// Looks ahead without consuming, so after a false answer parseTernary starts from the same token.
bool Parser::arrowLambdaStartsHere() const {
    const Token& first = peek();
    size_t after = static_cast<size_t>(current) + 1;
    if (isValidVariableName(first)) return arrowAt(tokens, after) > 0;
    if (first.type != TokenType::LPAREN) return false;
    for (size_t i = after; i < tokens.size(); ++i) {
        TokenType type = tokens[i].type;
        if (type == TokenType::NEWLINE || type == TokenType::END_OF_FILE) return false;
        // The first ')' decides: (a, b) => a has the arrow right behind it, (a + b) * 2 does not.
        // For () it is met on the first pass.
        if (type == TokenType::RPAREN) return arrowAt(tokens, i + 1) > 0;
    }
    return false;
}

// arrow-lambda -> ( name | "(" [ name { "," name } ] ")" ) arrow assignment
ExpressionPtr Parser::parseArrowLambda() {
    int line = peek().line;
    std::vector<NodeToken> params;
    if (check(TokenType::LPAREN)) {
        int openLine = advance().line;
        if (!check(TokenType::RPAREN)) {
            for (;;) {
                // A name is required after each comma, so (a,) is an error, while () skips the
                // loop and gives no parameters.
                if (!isValidVariableName(peek())) பிழை("ஸெவோ-232", peek().line);
                params.push_back(advance());
                if (!check(TokenType::COMMA)) break;
                advance();
            }
        }
        consume(TokenType::RPAREN, "ஸெவோ-204", openLine);
    } else {
        params.push_back(advance());
    }
    // arrowAt runs once, before the first advance, so i counts the one or two tokens of the arrow
    // as it stood.
    for (int i = arrowAt(tokens, static_cast<size_t>(current)); i > 0; --i) advance();
    // The body is a full assignment, so a => b => a makes the second lambda the body of the first.
    auto node = std::make_unique<LambdaExpression>(std::move(params), parseAssignment());
    node->line = line;
    return node;
}
