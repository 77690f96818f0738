#pragma once

// Expression nodes. Literals keep the source text as written: no number is
// converted and no escape decoded while the tree is built.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lexer/token.h"
#include "parser/ast_root.h"

using ExpressionPtr = std::unique_ptr<Expression>;
using ExpressionList = std::vector<ExpressionPtr>;

struct NumberLiteral : Expression {
    std::string value;
    explicit NumberLiteral(std::string value) : value(std::move(value)) {}
};

struct DoubleLiteral : Expression {
    std::string value;
    explicit DoubleLiteral(std::string value) : value(std::move(value)) {}
};

struct StringLiteral : Expression {
    std::string value;
    explicit StringLiteral(std::string value) : value(std::move(value)) {}
    // The text the literal stands for: its escapes decoded, as every road
    // shows it (value keeps them as written).
    std::string text() const;
};

struct CharLiteral : Expression {
    std::string value;
    explicit CharLiteral(std::string value) : value(std::move(value)) {}
};

struct BooleanLiteral : Expression {
    std::string value;
    explicit BooleanLiteral(std::string value) : value(std::move(value)) {}
};

struct PercentageLiteral : Expression {
    std::string value;
    explicit PercentageLiteral(std::string value) : value(std::move(value)) {}
};

// Either a hexadecimal colour (with its '#') or a colour name; the other text
// stays empty.
struct ColorExpression : Expression {
    std::string hexValue;
    std::string colourName;
    bool isHex;
    ColorExpression(std::string text, bool isHex) : isHex(isHex) {
        (isHex ? hexValue : colourName) = std::move(text);
    }
};

// The name is a token's text, kept in the token's own form: it is copied
// from a token for nearly every name the parser reads.
struct VariableAccess : Expression {
    TokenText name;
    explicit VariableAccess(TokenText name) : name(std::move(name)) {}
};

struct GroupingExpression : Expression {
    ExpressionPtr inner;
    explicit GroupingExpression(ExpressionPtr inner) : inner(std::move(inner)) {}
};

struct ListLiteral : Expression {
    ExpressionList elements;
    ListLiteral() = default;
};

// Entries in source order; a key written twice gives two entries.
using MapEntries = std::vector<std::pair<std::string, ExpressionPtr>>;

struct MapLiteral : Expression {
    MapEntries entries;
    explicit MapLiteral(MapEntries entries) : entries(std::move(entries)) {}
};

struct LambdaExpression : Expression {
    std::vector<NodeToken> params;
    ExpressionPtr body;
    LambdaExpression(std::vector<NodeToken> params, ExpressionPtr body)
        : params(std::move(params)), body(std::move(body)) {}
};

struct UnaryExpression : Expression {
    NodeToken op;
    ExpressionPtr operand;
    UnaryExpression(NodeToken op, ExpressionPtr operand) : op(std::move(op)), operand(std::move(operand)) {}
};

struct BinaryExpression : Expression {
    ExpressionPtr left;
    NodeToken op;
    ExpressionPtr right;
    BinaryExpression(ExpressionPtr left, NodeToken op, ExpressionPtr right)
        : left(std::move(left)), op(std::move(op)), right(std::move(right)) {}
};

// Same fields as BinaryExpression; the class alone marks "அல்லது" and "மற்றும்".
struct LogicalExpression : Expression {
    ExpressionPtr left;
    NodeToken op;
    ExpressionPtr right;
    LogicalExpression(ExpressionPtr left, NodeToken op, ExpressionPtr right)
        : left(std::move(left)), op(std::move(op)), right(std::move(right)) {}
};

struct TernaryExpression : Expression {
    ExpressionPtr condition;
    ExpressionPtr thenValue;
    ExpressionPtr elseValue;
    TernaryExpression(ExpressionPtr condition, ExpressionPtr thenValue, ExpressionPtr elseValue)
        : condition(std::move(condition)), thenValue(std::move(thenValue)), elseValue(std::move(elseValue)) {}
};

struct CallExpression : Expression {
    ExpressionPtr callee;
    ExpressionList arguments;
    CallExpression(ExpressionPtr callee, ExpressionList arguments)
        : callee(std::move(callee)), arguments(std::move(arguments)) {}
};

struct NamedArgumentExpression : Expression {
    std::string name;
    ExpressionPtr value;
    NamedArgumentExpression(std::string name, ExpressionPtr value)
        : name(std::move(name)), value(std::move(value)) {}
};

struct GetExpression : Expression {
    ExpressionPtr object;
    NodeToken member;
    GetExpression(ExpressionPtr object, NodeToken member) : object(std::move(object)), member(std::move(member)) {}
};

struct SetMemberExpression : Expression {
    ExpressionPtr object;
    NodeToken member;
    ExpressionPtr value;
    SetMemberExpression(ExpressionPtr object, NodeToken member, ExpressionPtr value)
        : object(std::move(object)), member(std::move(member)), value(std::move(value)) {}
};

// Plain or compound assignment to a variable: the operator token decides.
struct AssignmentExpression : Expression {
    TokenText name;
    NodeToken op;
    ExpressionPtr value;
    AssignmentExpression(TokenText name, NodeToken op, ExpressionPtr value)
        : name(std::move(name)), op(std::move(op)), value(std::move(value)) {}
};

struct IndexExpression : Expression {
    ExpressionPtr object;
    ExpressionPtr index;
    IndexExpression(ExpressionPtr object, ExpressionPtr index)
        : object(std::move(object)), index(std::move(index)) {}
};

struct RTDBInsertExpression : Expression {
    ExpressionPtr path;
    std::unique_ptr<MapLiteral> data;
    RTDBInsertExpression(ExpressionPtr path, std::unique_ptr<MapLiteral> data)
        : path(std::move(path)), data(std::move(data)) {}
};

struct RTDBUpdateExpression : Expression {
    ExpressionPtr path;
    std::unique_ptr<MapLiteral> data;
    RTDBUpdateExpression(ExpressionPtr path, std::unique_ptr<MapLiteral> data)
        : path(std::move(path)), data(std::move(data)) {}
};

struct RTDBDeleteExpression : Expression {
    ExpressionPtr path;
    explicit RTDBDeleteExpression(ExpressionPtr path) : path(std::move(path)) {}
};

// A widget written where an expression stands. The widget parser returns a
// statement node; this carries it up the expression chain unchanged until the
// expression-statement rule takes it back out as the statement itself.
struct WidgetExpression : Expression {
    std::unique_ptr<Statement> widget;
    explicit WidgetExpression(std::unique_ptr<Statement> widget) : widget(std::move(widget)) {}
};
