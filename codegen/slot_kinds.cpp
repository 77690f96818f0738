#include "codegen/slot_kinds.h"

#include <vector>

#include "codegen/kind_inference.h"

namespace {

using Kinds = std::map<std::string, VarType>;
using Structures = std::map<std::string, StructDefinitionStatement*>;

bool isComparison(const std::string& word) {
    static const char* const WORDS[] = {"சமம்", "சமமில்லை", "பெரிது", "சிறிது", "பெரிதுசமம்", "சிறிதுசமம்"};
    for (const char* w : WORDS)
        if (word == w) return true;
    return false;
}

bool isJoining(const std::string& word) { return word == "கூட்டு" || word == "இணை" || word == "+"; }

bool isNumber(VarType kind) { return kind == VarType::Integer || kind == VarType::Decimal || kind == VarType::Boolean; }

// The kind an arithmetic word gives: integers stay integers, a decimal makes
// a decimal; a decimal beside an unknown is still a decimal unless the word
// may join texts.
VarType arithmeticKind(const std::string& word, VarType left, VarType right) {
    if (isJoining(word) && (left == VarType::Text || right == VarType::Text)) return VarType::Text;
    if (isNumber(left) && isNumber(right))
        return left == VarType::Decimal || right == VarType::Decimal ? VarType::Decimal : VarType::Integer;
    if (!isJoining(word) && (left == VarType::Decimal || right == VarType::Decimal)) return VarType::Decimal;
    return VarType::Auto;
}

// A compound word changes a number in place; on anything else it is a
// compile-time error, so the kind stays.
VarType compoundKind(VarType now, VarType added) {
    if (now != VarType::Auto && !isNumber(now)) return now;
    return arithmeticKind("", now, added);
}

// Reserved stands for a recursive call whose result is not known yet: what
// is computed from it is not known yet either.
struct Context {
    const Structures& structures;
    const CallKinds* calls;
};

VarType userCallKind(const CallExpression* call, const Kinds& kinds, const Context& context);

VarType staticKind(const Expression* e, const Kinds& kinds, const Context& context) {
    if (auto* g = dynamic_cast<const GroupingExpression*>(e)) return staticKind(g->inner.get(), kinds, context);
    if (auto* b = dynamic_cast<const BinaryExpression*>(e)) {
        if (isComparison(b->op.value)) return VarType::Boolean;
        VarType left = staticKind(b->left.get(), kinds, context);
        VarType right = staticKind(b->right.get(), kinds, context);
        if (left == VarType::Reserved || right == VarType::Reserved) return VarType::Reserved;
        return arithmeticKind(b->op.value, left, right);
    }
    if (dynamic_cast<const LogicalExpression*>(e)) return VarType::Boolean;
    if (auto* u = dynamic_cast<const UnaryExpression*>(e)) {
        if (u->op.value == "இல்லை") return VarType::Boolean;
        VarType operand = staticKind(u->operand.get(), kinds, context);
        return isNumber(operand) || operand == VarType::Reserved ? operand : VarType::Auto;
    }
    if (auto* t = dynamic_cast<const TernaryExpression*>(e)) {
        VarType a = staticKind(t->thenValue.get(), kinds, context);
        VarType b = staticKind(t->elseValue.get(), kinds, context);
        if (a == VarType::Reserved) return b;
        if (b == VarType::Reserved) return a;
        return a == b ? a : VarType::Auto;
    }
    if (auto* call = dynamic_cast<const CallExpression*>(e)) {
        if (auto* callee = dynamic_cast<const VariableAccess*>(call->callee.get()))
            if (context.structures.count(callee->name)) return VarType::StructInstance;
        VarType known = inferKind(e, kinds);
        if (known != VarType::Auto || !context.calls) return known;
        return userCallKind(call, kinds, context);
    }
    return inferKind(e, kinds);
}

VarType userCallKind(const CallExpression* call, const Kinds& kinds, const Context& context) {
    std::vector<VarType> arguments;
    for (const auto& argument : call->arguments) arguments.push_back(staticKind(argument.get(), kinds, context));
    return (*context.calls)(*call, arguments);
}

// A body ends in a return when its last statement returns on every path.
bool alwaysReturns(const Statement* s);

bool blockAlwaysReturns(const BlockStatement* b) {
    return b && !b->statements.empty() && alwaysReturns(b->statements.back().get());
}

bool alwaysReturns(const Statement* s) {
    if (dynamic_cast<const ReturnStatement*>(s)) return true;
    if (auto* b = dynamic_cast<const BlockStatement*>(s)) return blockAlwaysReturns(b);
    if (auto* i = dynamic_cast<const IfStatement*>(s))
        return i->elseBranch && blockAlwaysReturns(i->thenBranch.get()) && alwaysReturns(i->elseBranch.get());
    return false;
}

// Every kind given to each name, in source order.
struct Scan {
    Context context;
    const std::set<std::string>& dynamic;
    Kinds current;
    std::map<std::string, std::set<VarType>> given;
    std::set<VarType> returned;

    void assign(const std::string& name, VarType kind) {
        if (dynamic.count(name)) kind = VarType::Auto;
        if (kind != VarType::Reserved) given[name].insert(kind);
        current[name] = kind;
    }
    // A name of several kinds was recorded as Auto by assign, which reads
    // the same as not recorded: `current` serves as it is.
    VarType kindOf(const Expression* e) { return staticKind(e, current, context); }
    void expression(const Expression* e) {
        auto* a = dynamic_cast<const AssignmentExpression*>(e);
        if (!a) return;
        VarType kind = kindOf(a->value.get());
        if (a->op.value != "=") {
            auto found = current.find(a->name);
            kind = compoundKind(found == current.end() ? VarType::Auto : found->second, kind);
        }
        assign(a->name, kind);
    }
    void block(const BlockStatement* b) {
        if (!b) return;
        for (const auto& s : b->statements) statement(s.get());
    }
    void statement(const Statement* s) {
        if (!s) return;
        if (auto* d = dynamic_cast<const VarDeclaration*>(s)) {
            VarType kind = d->type != VarType::Auto ? d->type : kindOf(d->initializer.get());
            if (!d->initializer && d->type == VarType::Auto) kind = VarType::Integer;
            assign(d->name, kind);
        } else if (auto* x = dynamic_cast<const ExpressionStatement*>(s)) {
            expression(x->expression.get());
        } else if (auto* c = dynamic_cast<const CompoundAssignmentStatement*>(s)) {
            if (auto* target = dynamic_cast<const VariableAccess*>(c->target.get())) {
                auto found = current.find(target->name);
                VarType now = found == current.end() ? VarType::Auto : found->second;
                assign(target->name, compoundKind(now, kindOf(c->value.get())));
            }
        } else if (auto* b = dynamic_cast<const BlockStatement*>(s)) {
            block(b);
        } else if (auto* i = dynamic_cast<const IfStatement*>(s)) {
            block(i->thenBranch.get());
            statement(i->elseBranch.get());
        } else if (auto* w = dynamic_cast<const WhileStatement*>(s)) {
            block(w->body.get());
        } else if (auto* f = dynamic_cast<const ForStatement*>(s)) {
            block(f->body.get());
        } else if (auto* sw = dynamic_cast<const SwitchStatement*>(s)) {
            for (const auto& [value, body] : sw->cases) block(body.get());
            block(sw->defaultBlock.get());
        } else if (auto* t = dynamic_cast<const TryCatchStatement*>(s)) {
            block(t->tryBlock.get());
            block(t->catchBlock.get());
        } else if (auto* r = dynamic_cast<const ReturnStatement*>(s)) {
            // A return without a value gives the integer zero.
            returned.insert(r->value ? kindOf(r->value.get()) : VarType::Integer);
        }
    }
};

}  // namespace

// Repeated until nothing changes: a name found to hold several kinds makes
// unknown every kind computed from it.
BodyKinds scanBodyKinds(const StatementList& body, const Structures& structures, const Kinds& given,
                        const CallKinds* calls) {
    std::set<std::string> dynamic;
    BodyKinds result;
    for (int round = 0; round < 8; ++round) {
        Scan scan{{structures, calls}, dynamic, {}, {}, {}};
        for (const auto& [name, kind] : given) scan.assign(name, kind);
        for (const auto& s : body) scan.statement(s.get());
        std::set<std::string> found;
        for (const auto& [name, kinds] : scan.given)
            if (kinds.size() > 1 || kinds.count(VarType::Auto)) found.insert(name);
        result.returned = std::move(scan.returned);
        if (found == dynamic) break;
        dynamic = std::move(found);
    }
    result.valueSlots = std::move(dynamic);
    result.mayEndWithoutReturn = body.empty() || !alwaysReturns(body.back().get());
    return result;
}

std::set<std::string> namesNeedingValueSlots(const StatementList& body, const Structures& structures) {
    return scanBodyKinds(body, structures).valueSlots;
}
