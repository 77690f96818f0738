#include "codegen/slot_kinds.h"

#include <functional>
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
    const Kinds* lists = nullptr;  // lists of one kind (slot_kinds.h), Reserved while not known yet
};

const Expression* ungrouped(const Expression* e) {
    while (auto* g = dynamic_cast<const GroupingExpression*>(e)) e = g->inner.get();
    return e;
}

// The name of a list of one kind that `e` is, or null.
const std::string* listName(const Expression* e, const Kinds* lists) {
    auto* access = dynamic_cast<const VariableAccess*>(ungrouped(e));
    if (!access || !lists) return nullptr;
    auto found = lists->find(access->name);
    return found == lists->end() ? nullptr : &found->first;
}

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
    if (auto* index = dynamic_cast<const IndexExpression*>(e))
        if (const std::string* list = listName(index->object.get(), context.lists)) return context.lists->at(*list);
    if (auto* call = dynamic_cast<const CallExpression*>(e)) {
        if (auto* callee = dynamic_cast<const VariableAccess*>(call->callee.get()))
            if (context.structures.count(callee->name)) return VarType::StructInstance;
        VarType known = inferKind(e, kinds);
        if (known != VarType::Auto || !context.calls) return known;
        return userCallKind(call, kinds, context);
    }
    return inferKind(e, kinds);
}

// A list of one kind goes to the version that takes it as such, whose result
// may differ from the general form's: while its kind is guessed, so is the result.
VarType userCallKind(const CallExpression* call, const Kinds& kinds, const Context& context) {
    std::vector<VarType> arguments;
    for (const auto& argument : call->arguments) {
        const std::string* list = listName(argument.get(), context.lists);
        if (list && context.lists->at(*list) == VarType::Reserved) return VarType::Reserved;
        arguments.push_back(list ? listOfKind(context.lists->at(*list)) : staticKind(argument.get(), kinds, context));
    }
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

// Where the lists under proof are used and what enters them. A use the
// proof does not know (any other place a name stands, a statement of another
// kind) gives the list up; `unknown` gives every list up.
struct ListUses {
    const Kinds& lists;
    std::function<VarType(const Expression*)> kindOf;
    const ListProof* proof;
    std::map<std::string, std::set<VarType>> entering;
    std::set<std::string> escaped;
    std::set<std::string> madeByLiterals;  // every name given a literal, under proof or not
    std::map<const ListLiteral*, std::string> literals;  // each literal that makes a list under proof
    bool unknown = false;

    const std::string* list(const Expression* e) const { return listName(e, &lists); }
    void enter(const std::string& name, const Expression* value) { entering[name].insert(kindOf(value)); }
    void made(const std::string& name, const Expression* value) {
        auto* literal = dynamic_cast<const ListLiteral*>(value);
        if (literal) madeByLiterals.insert(name);
        if (!lists.count(name)) return;
        if (!literal) {
            escaped.insert(name);
            return;
        }
        literals[literal] = name;
        for (const auto& element : literal->elements) enter(name, element.get());
    }
    void call(const CallExpression* c) {
        const auto& arguments = c->arguments;
        auto* named = dynamic_cast<const VariableAccess*>(c->callee.get());
        if (named && named->name == "_set_index_internal" && arguments.size() == 3)
            if (const std::string* name = list(arguments[0].get())) {
                enter(*name, arguments[2].get());
                expression(arguments[1].get());
                expression(arguments[2].get());
                return;
            }
        if (named && named->name == "நீளம்" && arguments.size() == 1 && list(arguments[0].get())) return;
        if (auto* method = dynamic_cast<const GetExpression*>(c->callee.get()))
            if (const std::string* name = list(method->object.get())) {
                if (method->member.value == "சேர்" && arguments.size() == 1)
                    enter(*name, arguments[0].get());
                else if (method->member.value != "நீளம்" || !arguments.empty())
                    escaped.insert(*name);
                for (const auto& argument : arguments) expression(argument.get());
                return;
            }
        passed(c);
        expression(c->callee.get());
        for (const auto& argument : arguments)
            if (!list(argument.get())) expression(argument.get());
    }
    // Lists given to a call stay lists of one kind where the callee keeps
    // them so. While a list's kind is guessed the round proves nothing and
    // the callee is asked in a later one; an argument whose kind is not
    // known yet (a result still being worked out) gives the lists up, since
    // an answer given on it could be remembered.
    void passed(const CallExpression* c) {
        std::vector<VarType> kinds;
        bool guessing = false, unsettled = false;
        for (const auto& argument : c->arguments) {
            const std::string* name = list(argument.get());
            VarType kind = name ? listOfKind(lists.at(*name)) : kindOf(argument.get());
            guessing = guessing || (name && lists.at(*name) == VarType::Reserved);
            unsettled = unsettled || (!name && kind == VarType::Reserved);
            kinds.push_back(kind);
        }
        if (guessing) return;
        for (std::size_t i = 0; i < c->arguments.size(); ++i) {
            const std::string* name = list(c->arguments[i].get());
            if (name && (unsettled || !proof || !proof->keeps || !proof->keeps(*c, kinds, i))) escaped.insert(*name);
        }
    }
    void expression(const Expression* e) {
        if (!e) return;
        if (const std::string* name = list(e)) {
            escaped.insert(*name);
        } else if (auto* g = dynamic_cast<const GroupingExpression*>(e)) {
            expression(g->inner.get());
        } else if (auto* i = dynamic_cast<const IndexExpression*>(e)) {
            if (!list(i->object.get())) expression(i->object.get());
            expression(i->index.get());
        } else if (auto* c = dynamic_cast<const CallExpression*>(e)) {
            call(c);
        } else if (auto* a = dynamic_cast<const AssignmentExpression*>(e)) {
            if (a->op.value == "=")
                made(a->name, a->value.get());
            else if (lists.count(a->name))
                escaped.insert(a->name);
            expression(a->value.get());
        } else if (auto* b = dynamic_cast<const BinaryExpression*>(e)) {
            expression(b->left.get());
            expression(b->right.get());
        } else if (auto* l = dynamic_cast<const LogicalExpression*>(e)) {
            expression(l->left.get());
            expression(l->right.get());
        } else if (auto* u = dynamic_cast<const UnaryExpression*>(e)) {
            expression(u->operand.get());
        } else if (auto* t = dynamic_cast<const TernaryExpression*>(e)) {
            expression(t->condition.get());
            expression(t->thenValue.get());
            expression(t->elseValue.get());
        } else if (auto* get = dynamic_cast<const GetExpression*>(e)) {
            expression(get->object.get());
        } else if (auto* set = dynamic_cast<const SetMemberExpression*>(e)) {
            expression(set->object.get());
            expression(set->value.get());
        } else if (auto* literal = dynamic_cast<const ListLiteral*>(e)) {
            for (const auto& element : literal->elements) expression(element.get());
        } else if (auto* map = dynamic_cast<const MapLiteral*>(e)) {
            for (const auto& entry : map->entries) expression(entry.second.get());
        } else if (auto* n = dynamic_cast<const NamedArgumentExpression*>(e)) {
            expression(n->value.get());
        } else if (!isLeaf(e)) {
            unknown = true;
        }
    }
    // Leaves, and lambdas: a lambda's body sees no name of the body around it.
    static bool isLeaf(const Expression* e) {
        return dynamic_cast<const VariableAccess*>(e) || dynamic_cast<const NumberLiteral*>(e) ||
               dynamic_cast<const DoubleLiteral*>(e) || dynamic_cast<const StringLiteral*>(e) ||
               dynamic_cast<const CharLiteral*>(e) || dynamic_cast<const BooleanLiteral*>(e) ||
               dynamic_cast<const PercentageLiteral*>(e) || dynamic_cast<const ColorExpression*>(e) ||
               dynamic_cast<const LambdaExpression*>(e);
    }
    void block(const BlockStatement* b) {
        if (b)
            for (const auto& s : b->statements) statement(s.get());
    }
    void statement(const Statement* s) {
        if (!s) return;
        if (auto* d = dynamic_cast<const VarDeclaration*>(s)) {
            made(d->name, d->initializer.get());
            expression(d->initializer.get());
        } else if (auto* x = dynamic_cast<const ExpressionStatement*>(s)) {
            expression(x->expression.get());
        } else if (auto* p = dynamic_cast<const PrintStatement*>(s)) {
            for (const auto& argument : p->arguments)
                if (!list(argument.get())) expression(argument.get());
        } else if (auto* b = dynamic_cast<const BlockStatement*>(s)) {
            block(b);
        } else if (auto* i = dynamic_cast<const IfStatement*>(s)) {
            expression(i->condition.get());
            block(i->thenBranch.get());
            statement(i->elseBranch.get());
        } else if (auto* w = dynamic_cast<const WhileStatement*>(s)) {
            expression(w->condition.get());
            block(w->body.get());
        } else if (auto* f = dynamic_cast<const ForStatement*>(s)) {
            if (lists.count(f->variable.value)) escaped.insert(f->variable.value);
            if (!list(f->iterable.get())) expression(f->iterable.get());
            block(f->body.get());
        } else if (auto* sw = dynamic_cast<const SwitchStatement*>(s)) {
            expression(sw->subject.get());
            for (const auto& [value, body] : sw->cases) {
                expression(value.get());
                block(body.get());
            }
            block(sw->defaultBlock.get());
        } else if (auto* t = dynamic_cast<const TryCatchStatement*>(s)) {
            if (lists.count(t->errorName)) escaped.insert(t->errorName);
            block(t->tryBlock.get());
            block(t->catchBlock.get());
        } else if (auto* r = dynamic_cast<const ReturnStatement*>(s)) {
            expression(r->value.get());
        } else if (auto* wait = dynamic_cast<const WaitStatement*>(s)) {
            expression(wait->duration.get());
        } else if (!isInert(s)) {
            unknown = true;
        }
    }
    // Statements that use no name of this body: definitions have scopes of their own.
    static bool isInert(const Statement* s) {
        return dynamic_cast<const BreakStatement*>(s) || dynamic_cast<const ContinueStatement*>(s) ||
               dynamic_cast<const PassStatement*>(s) || dynamic_cast<const FunctionDefinitionStatement*>(s) ||
               dynamic_cast<const StructDefinitionStatement*>(s) ||
               dynamic_cast<const AbstractStructDefinitionStatement*>(s);
    }
};

struct SlotScan {
    BodyKinds body;
    Kinds kinds;  // each name's one kind; Auto for names of several, Reserved for none known yet
};

// Repeated until nothing changes: a name found to hold several kinds makes
// unknown every kind computed from it.
SlotScan scanSlots(const StatementList& body, const Context& context, const Kinds& given) {
    std::set<std::string> dynamic;
    SlotScan result;
    for (int round = 0; round < 8; ++round) {
        Scan scan{context, dynamic, {}, {}, {}};
        for (const auto& [name, kind] : given) scan.assign(name, kind);
        for (const auto& s : body) scan.statement(s.get());
        std::set<std::string> found;
        for (const auto& [name, kinds] : scan.given)
            if (kinds.size() > 1 || kinds.count(VarType::Auto)) found.insert(name);
        result.body.returned = std::move(scan.returned);
        result.kinds.clear();
        for (const auto& [name, kind] : scan.current) {
            auto known = scan.given.find(name);
            result.kinds[name] = found.count(name) ? VarType::Auto
                                 : known == scan.given.end() || known->second.empty() ? VarType::Reserved
                                                                                       : *known->second.begin();
        }
        if (found == dynamic) break;
        dynamic = std::move(found);
    }
    result.body.valueSlots = std::move(dynamic);
    result.body.mayEndWithoutReturn = body.empty() || !alwaysReturns(body.back().get());
    return result;
}

bool isNumber(VarType kind, bool orNotYet) { return isNumber(kind) || (orNotYet && kind == VarType::Reserved); }

// One round of the proof: which of `lists` keep one kind when their reads
// give the kinds assumed, and which kind. Reserved: no kind known yet
// (allowed only while `optimistic`).
Kinds proveLists(const StatementList& body, const Kinds& lists, const Context& context, const Kinds& kinds,
                 const ListProof& proof, bool optimistic, std::map<const ListLiteral*, VarType>& literals) {
    ListUses uses{lists, [&](const Expression* e) { return staticKind(e, kinds, context); }, &proof};
    for (const auto& s : body) uses.statement(s.get());
    Kinds proven;
    if (uses.unknown) return proven;
    for (const auto& [name, assumed] : lists) {
        if (uses.escaped.count(name)) continue;
        std::set<VarType> entering = uses.entering[name];
        if (auto given = proof.givenLists.find(name); given != proof.givenLists.end()) entering.insert(given->second);
        bool allNumbers = !entering.empty();
        for (VarType kind : entering) allNumbers = allNumbers && isNumber(kind, optimistic);
        entering.erase(VarType::Reserved);
        if (!allNumbers || entering.size() > 1) continue;
        proven[name] = entering.empty() ? VarType::Reserved : *entering.begin();
    }
    for (const auto& [literal, name] : uses.literals)
        if (proven.count(name)) literals[literal] = proven[name];
    return proven;
}

// Every name given a list literal, but for names the body receives.
Kinds listCandidates(const StatementList& body, const ListProof& proof) {
    Kinds none, candidates = proof.givenLists;
    ListUses uses{none, [](const Expression*) { return VarType::Auto; }, nullptr};
    for (const auto& s : body) uses.statement(s.get());
    if (uses.unknown) return {};
    for (const std::string& name : uses.madeByLiterals)
        if (!proof.parameters.count(name) && name != "வாதங்கள்" && name != "கட்டளை_வாதங்கள்")
            candidates[name] = VarType::Reserved;
    return candidates;
}

// Past the parser's kinds, clear of any it may add.
constexpr int32_t kListParameters = 64;

}  // namespace

VarType listOfKind(VarType element) { return static_cast<VarType>(kListParameters + static_cast<int32_t>(element)); }

VarType elementKindOf(VarType parameter) {
    auto element = static_cast<VarType>(static_cast<int32_t>(parameter) - kListParameters);
    return isNumber(element) ? element : VarType::Auto;
}

// The lists start as every candidate with no kind known; each round works
// out the variables' kinds with the lists' reads as assumed, then keeps the
// lists whose uses still hold. A list dropped makes its reads unknown, which
// may drop more; the proof ends when the assumption reproduces itself with
// every kind known and nothing left to guess.
BodyKinds scanBodyKinds(const StatementList& body, const Structures& structures, const Kinds& given,
                        const CallKinds* calls, const ListProof* proof) {
    Kinds lists = proof ? listCandidates(body, *proof) : Kinds{};
    for (int round = 0; round < 16 && !lists.empty(); ++round) {
        Context context{structures, calls, &lists};
        SlotScan slots = scanSlots(body, context, given);
        bool guessing = false;
        for (const auto& [name, kind] : lists) guessing = guessing || kind == VarType::Reserved;
        std::map<const ListLiteral*, VarType> literals;
        Kinds proven = proveLists(body, lists, context, slots.kinds, *proof, guessing, literals);
        if (proven == lists && !guessing) {
            slots.body.listElements = std::move(proven);
            slots.body.listLiterals = std::move(literals);
            return slots.body;
        }
        // Nothing more to learn from guessing: what is still unknown is no list of one kind.
        if (proven == lists)
            for (auto it = proven.begin(); it != proven.end();)
                it = it->second == VarType::Reserved ? proven.erase(it) : std::next(it);
        lists = std::move(proven);
    }
    return scanSlots(body, Context{structures, calls}, given).body;
}

std::set<std::string> namesNeedingValueSlots(const StatementList& body, const Structures& structures) {
    return scanBodyKinds(body, structures).valueSlots;
}
