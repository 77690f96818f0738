/*
 * Turns a syntax tree into one line of text by walking it recursively, so that tests can compare
 * whole trees as strings. The expression, statement and program overloads of dump call one another
 * for child nodes, and the list helpers join several children. Node classes are told apart with
 * dynamic_cast; the statement overload handles the simple ones itself and then tries the
 * control-flow and declaration helpers. Those helpers, like the one for literals, return an empty
 * string to say that the node isn't theirs. Null pointers and classes without a branch get visible
 * markers.
 */
#include "tree_dump.h"

#include <sstream>

namespace {

// A space goes before each item and none after, so callers add the result straight to their head
// word. An empty list adds nothing: a print without arguments becomes (print), and a list literal
// of 1 becomes [ 1 ].
std::string list(const ExpressionList& items) {
    std::string out;
    for (const ExpressionPtr& item : items) out += " " + dump(item.get());
    return out;
}

std::string list(const StatementList& items) {
    std::string out;
    for (const StatementPtr& item : items) out += " " + dump(item.get());
    return out;
}

std::string params(const std::vector<Param>& params) {
    std::string out = "(";
    // Two const char* values can't be added, hence the std::string around the second one.
    // Parameters அ and ஆ, with ஆ mutable, give (அ மாற்று:ஆ).
    for (size_t i = 0; i < params.size(); ++i)
        out += (i ? " " : "") + std::string(params[i].isMutable ? "மாற்று:" : "") + params[i].name.value;
    return out + ")";
}

// An empty result means that e is no leaf. The quotes keep an empty string literal from looking
// like that, and tags such as dbl: and pct: separate values whose text could be equal, for example
// a whole number and a double.
std::string dumpLiteral(const Expression* e) {
    if (auto* n = dynamic_cast<const NumberLiteral*>(e)) return n->value;
    if (auto* n = dynamic_cast<const DoubleLiteral*>(e)) return "dbl:" + n->value;
    if (auto* n = dynamic_cast<const StringLiteral*>(e)) return "\"" + n->value + "\"";
    if (auto* n = dynamic_cast<const CharLiteral*>(e)) return "'" + n->value + "'";
    if (auto* n = dynamic_cast<const BooleanLiteral*>(e)) return "bool:" + n->value;
    if (auto* n = dynamic_cast<const PercentageLiteral*>(e)) return "pct:" + n->value;
    if (auto* n = dynamic_cast<const ColorExpression*>(e))
        return n->isHex ? "hex:" + n->hexValue : "colour:" + n->colourName;
    if (auto* n = dynamic_cast<const VariableAccess*>(e)) return n->name;
    return "";
}

}  // namespace

std::string dump(const Expression* e) {
    // Tested first because dynamic_cast of a null pointer gives null, so a missing child would
    // otherwise end up as ?expression.
    if (!e) return "null";
    if (std::string literal = dumpLiteral(e); !literal.empty()) return literal;
    if (auto* n = dynamic_cast<const GroupingExpression*>(e)) return "(group " + dump(n->inner.get()) + ")";
    if (auto* n = dynamic_cast<const ListLiteral*>(e)) return "[" + list(n->elements) + " ]";
    if (auto* n = dynamic_cast<const MapLiteral*>(e)) {
        std::string out = "{";
        // The key is joined to its value by a colon: one entry அ with the value 1 gives { அ:1 }.
        for (const auto& [key, value] : n->entries) out += " " + key + ":" + dump(value.get());
        return out + " }";
    }
    if (auto* n = dynamic_cast<const LambdaExpression*>(e)) {
        std::string out = "(lambda (";
        // Lambda parameters are plain tokens and not Param objects, so params() doesn't fit and
        // the names are joined here.
        for (size_t i = 0; i < n->params.size(); ++i) out += (i ? " " : "") + n->params[i].value;
        return out + ") " + dump(n->body.get()) + ")";
    }
    if (auto* n = dynamic_cast<const UnaryExpression*>(e))
        return "(" + n->op.value + " " + dump(n->operand.get()) + ")";
    // The operator comes first and the brackets show the grouping: 5 பெருக்கு 2 gives (பெருக்கு 5
    // 2).
    if (auto* n = dynamic_cast<const BinaryExpression*>(e))
        return "(" + n->op.value + " " + dump(n->left.get()) + " " + dump(n->right.get()) + ")";
    // The word logic keeps this node apart from a BinaryExpression with the same operator.
    if (auto* n = dynamic_cast<const LogicalExpression*>(e))
        return "(logic " + n->op.value + " " + dump(n->left.get()) + " " + dump(n->right.get()) + ")";
    if (auto* n = dynamic_cast<const TernaryExpression*>(e))
        return "(? " + dump(n->condition.get()) + " " + dump(n->thenValue.get()) + " " + dump(n->elseValue.get()) + ")";
    if (auto* n = dynamic_cast<const CallExpression*>(e))
        return "(call " + dump(n->callee.get()) + list(n->arguments) + ")";
    if (auto* n = dynamic_cast<const NamedArgumentExpression*>(e))
        return "(named " + n->name + " " + dump(n->value.get()) + ")";
    if (auto* n = dynamic_cast<const GetExpression*>(e))
        return "(. " + dump(n->object.get()) + " " + n->member.value + ")";
    // The tag separates writing a member from reading it, which is dumped with a single dot.
    if (auto* n = dynamic_cast<const SetMemberExpression*>(e))
        return "(set. " + dump(n->object.get()) + " " + n->member.value + " " + dump(n->value.get()) + ")";
    if (auto* n = dynamic_cast<const AssignmentExpression*>(e))
        return "(" + n->op.value + " " + n->name + " " + dump(n->value.get()) + ")";
    if (auto* n = dynamic_cast<const IndexExpression*>(e))
        return "(index " + dump(n->object.get()) + " " + dump(n->index.get()) + ")";
    if (auto* n = dynamic_cast<const WidgetExpression*>(e)) return "(widget-value " + dump(n->widget.get()) + ")";
    return "?expression";
}

namespace {

std::string dumpControl(const Statement* s) {
    if (auto* n = dynamic_cast<const IfStatement*>(s)) {
        std::string out = "(if " + dump(n->condition.get()) + " " + dump(n->thenBranch.get());
        // An else-if is an IfStatement in elseBranch and so nests inside the outer brackets. With
        // no else the slot is left out and not written as null.
        return out + (n->elseBranch ? " " + dump(n->elseBranch.get()) : "") + ")";
    }
    if (auto* n = dynamic_cast<const WhileStatement*>(s))
        return "(while " + dump(n->condition.get()) + " " + dump(n->body.get()) + ")";
    if (auto* n = dynamic_cast<const ForStatement*>(s))
        return "(for " + n->variable.value + " " + dump(n->iterable.get()) + " " + dump(n->body.get()) + ")";
    if (auto* n = dynamic_cast<const SwitchStatement*>(s)) {
        std::string out = "(switch " + dump(n->subject.get());
        for (const auto& [value, body] : n->cases) out += " (case " + dump(value.get()) + " " + dump(body.get()) + ")";
        // The default block is stored apart from the cases, so it comes last wherever it stood in
        // the source.
        if (n->defaultBlock) out += " (default " + dump(n->defaultBlock.get()) + ")";
        return out + ")";
    }
    if (auto* n = dynamic_cast<const TryCatchStatement*>(s))
        return "(try " + dump(n->tryBlock.get()) + " " + n->errorName + " " + dump(n->catchBlock.get()) + ")";
    if (dynamic_cast<const BreakStatement*>(s)) return "(break)";
    if (dynamic_cast<const ContinueStatement*>(s)) return "(continue)";
    if (dynamic_cast<const PassStatement*>(s)) return "(pass)";
    // Without this choice a return that has no value would be dumped as (return null).
    if (auto* n = dynamic_cast<const ReturnStatement*>(s))
        return n->value ? "(return " + dump(n->value.get()) + ")" : "(return)";
    return "";
}

std::string dumpDeclaration(const Statement* s) {
    // A declaration without an initializer shows null in its last slot.
    if (auto* n = dynamic_cast<const VarDeclaration*>(s))
        return std::string(n->isPrivate ? "(private-var " : "(var ") + n->name + " " + dump(n->initializer.get()) + ")";
    if (auto* n = dynamic_cast<const FunctionDefinitionStatement*>(s))
        return std::string(n->isPrivate ? "(private-fn " : "(fn ") + n->name.value + " " + params(n->params) + " " +
               dump(n->body.get()) + ")";
    if (auto* n = dynamic_cast<const StructDefinitionStatement*>(s)) {
        std::string out = "(struct " + n->name.value + (n->hasParent ? " : " + n->parent.value : "");
        // Fields and methods are held in separate lists, so the dump can't show how the two were
        // mixed in the source.
        for (const auto& field : n->fields) out += " " + dump(field.get());
        for (const auto& method : n->methods) out += " " + dump(method.get());
        return out + ")";
    }
    if (auto* n = dynamic_cast<const AbstractStructDefinitionStatement*>(s)) {
        std::string out = "(abstract " + n->name.value;
        // The parameter list follows the name with no space, as in ப(அ), and there is no body to
        // dump.
        for (const AbstractMethod& method : n->methods) out += " " + method.name.value + params(method.params);
        return out + ")";
    }
    return "";
}

}  // namespace

std::string dump(const Statement* s) {
    if (!s) return "null";
    if (auto* n = dynamic_cast<const BlockStatement*>(s)) return "(block" + list(n->statements) + ")";
    // Adds no wrapper, so an assignment reads (= அ 1) both as a statement and inside an
    // expression.
    if (auto* n = dynamic_cast<const ExpressionStatement*>(s)) return dump(n->expression.get());
    if (auto* n = dynamic_cast<const PrintStatement*>(s)) return "(print" + list(n->arguments) + ")";
    if (auto* n = dynamic_cast<const WaitStatement*>(s)) return "(wait " + dump(n->duration.get()) + ")";
    if (dynamic_cast<const SetStateStatement*>(s)) return "(refresh)";
    // Writes the type and the children alone: two widgets that differ in other data give the same
    // text.
    if (auto* n = dynamic_cast<const WidgetNode*>(s)) return "(widget " + n->type + list(n->children) + ")";
    // An empty text passes the node on to the next helper and at last to the marker.
    if (std::string control = dumpControl(s); !control.empty()) return control;
    if (std::string declaration = dumpDeclaration(s); !declaration.empty()) return declaration;
    return "?statement";
}

std::string dump(const Program& program) {
    std::string out;
    // No statement dumps to an empty string, so out is empty just before the first one and the
    // separator falls between statements.
    for (const StatementPtr& statement : program.statements) out += (out.empty() ? "" : " | ") + dump(statement.get());
    return out;
}
