#pragma once

// Statement nodes of the general-purpose language, and the plain records
// they hold (Param, AbstractMethod, VarType).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lexer/token.h"
#include "parser/ast_expressions.h"
#include "parser/ast_root.h"

using StatementPtr = std::unique_ptr<Statement>;
using StatementList = std::vector<StatementPtr>;

// Fixed numbers: the code generator maps each to a machine type. The parser
// writes only Auto.
enum class VarType : int32_t {
    Auto = 0,
    Integer = 1,
    Decimal = 2,
    Text = 3,
    Boolean = 4,
    Reserved = 5,
    DateTime = 6,
    List = 7,
    StructInstance = 8,
    Map = 9,
};

struct Param {
    NodeToken name;
    bool isMutable = false;  // "மாற்று" before the name
};

struct AbstractMethod {
    NodeToken name;
    std::vector<Param> params;
};

struct BlockStatement : Statement {
    StatementList statements;
    BlockStatement() = default;
};

using BlockPtr = std::unique_ptr<BlockStatement>;

struct ExpressionStatement : Statement {
    ExpressionPtr expression;
    explicit ExpressionStatement(ExpressionPtr expression) : expression(std::move(expression)) {}
};

struct PrintStatement : Statement {
    ExpressionList arguments;
    explicit PrintStatement(ExpressionList arguments) : arguments(std::move(arguments)) {}
};

// The parser always puts a block in thenBranch; elseBranch is another
// IfStatement (else-if), a BlockStatement (else) or null.
struct IfStatement : Statement {
    ExpressionPtr condition;
    BlockPtr thenBranch;
    StatementPtr elseBranch;
    IfStatement(ExpressionPtr condition, BlockPtr thenBranch, StatementPtr elseBranch)
        : condition(std::move(condition)), thenBranch(std::move(thenBranch)), elseBranch(std::move(elseBranch)) {}
};

struct WhileStatement : Statement {
    ExpressionPtr condition;
    BlockPtr body;
    WhileStatement(ExpressionPtr condition, BlockPtr body) : condition(std::move(condition)), body(std::move(body)) {}
};

struct ForStatement : Statement {
    NodeToken variable;
    ExpressionPtr iterable;
    BlockPtr body;
    ForStatement(NodeToken variable, ExpressionPtr iterable, BlockPtr body)
        : variable(std::move(variable)), iterable(std::move(iterable)), body(std::move(body)) {}
};

using SwitchCases = std::vector<std::pair<ExpressionPtr, BlockPtr>>;

struct SwitchStatement : Statement {
    ExpressionPtr subject;
    SwitchCases cases;    // source order, duplicates kept
    BlockPtr defaultBlock;  // null when none is written
    SwitchStatement(ExpressionPtr subject, SwitchCases cases, BlockPtr defaultBlock)
        : subject(std::move(subject)), cases(std::move(cases)), defaultBlock(std::move(defaultBlock)) {}
};

struct WaitStatement : Statement {
    ExpressionPtr duration;
    explicit WaitStatement(ExpressionPtr duration) : duration(std::move(duration)) {}
};

struct BreakStatement : Statement {};
struct ContinueStatement : Statement {};
struct PassStatement : Statement {};

struct ReturnStatement : Statement {
    ExpressionPtr value;  // null for a bare return
    explicit ReturnStatement(ExpressionPtr value) : value(std::move(value)) {}
};

struct TryCatchStatement : Statement {
    BlockPtr tryBlock;
    BlockPtr catchBlock;
    std::string errorName;  // "பிழை" when the catch names none
    TryCatchStatement(BlockPtr tryBlock, BlockPtr catchBlock, std::string errorName)
        : tryBlock(std::move(tryBlock)), catchBlock(std::move(catchBlock)), errorName(std::move(errorName)) {}
};

// The refresh statement "புதுப்பி()".
struct SetStateStatement : Statement {};

struct VarDeclaration : Statement {
    std::string name;
    ExpressionPtr initializer;
    VarType type;
    bool isPrivate = false;  // a structure field after the private marker
    VarDeclaration(std::string name, ExpressionPtr initializer, VarType type)
        : name(std::move(name)), initializer(std::move(initializer)), type(type) {}
};

// The parser builds neither of the next two: assignment words are taken by
// the expression parser. The code generator still lowers them if met.
struct CompoundAssignmentStatement : Statement {
    ExpressionPtr target;
    NodeToken op;
    ExpressionPtr value;
    CompoundAssignmentStatement(ExpressionPtr target, NodeToken op, ExpressionPtr value)
        : target(std::move(target)), op(std::move(op)), value(std::move(value)) {}
};

struct IncrementStatement : Statement {
    ExpressionPtr target;
    NodeToken op;
    IncrementStatement(ExpressionPtr target, NodeToken op) : target(std::move(target)), op(std::move(op)) {}
};

struct RTDBReadStatement : Statement {
    ExpressionPtr path;
    StatementList body;
    RTDBReadStatement(ExpressionPtr path, StatementList body) : path(std::move(path)), body(std::move(body)) {}
};

// Statement classes that no builder creates; the code generator tests for
// them by type only.
struct SetStatement : Statement {};
struct RTDBUpdateStatement : Statement {};
struct RTDBDeleteStatement : Statement {};

struct FunctionDefinitionStatement : Statement {
    NodeToken name;
    std::vector<Param> params;
    BlockPtr body;
    bool isPrivate = false;  // a method after the private marker
    FunctionDefinitionStatement(NodeToken name, std::vector<Param> params, BlockPtr body)
        : name(std::move(name)), params(std::move(params)), body(std::move(body)) {}
};

struct StructDefinitionStatement : Statement {
    NodeToken name;
    NodeToken parent;  // meaningful only when hasParent
    bool hasParent;
    std::vector<std::unique_ptr<VarDeclaration>> fields;
    std::vector<std::unique_ptr<FunctionDefinitionStatement>> methods;
    // Statements of the body that are neither fields nor methods (a print,
    // a nested structure, ...). Nothing reads them, but the parser's tables
    // may point at declarations inside them, so they live as long as this
    // node does.
    StatementList retainedStatements;
    StructDefinitionStatement(NodeToken name, NodeToken parent, bool hasParent,
                              std::vector<std::unique_ptr<VarDeclaration>> fields,
                              std::vector<std::unique_ptr<FunctionDefinitionStatement>> methods)
        : name(std::move(name)), parent(std::move(parent)), hasParent(hasParent),
          fields(std::move(fields)), methods(std::move(methods)) {}
};

struct AbstractStructDefinitionStatement : Statement {
    NodeToken name;
    std::vector<AbstractMethod> methods;
    AbstractStructDefinitionStatement(NodeToken name, std::vector<AbstractMethod> methods)
        : name(std::move(name)), methods(std::move(methods)) {}
};
