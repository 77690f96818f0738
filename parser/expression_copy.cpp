/*
 * Rebuilds an expression subtree as new nodes, so that source and copy have separate owners.
 * copyExpression charges one node to the allowance, then tries the leaf, operator, access and
 * collection groups until one recognises the type; children go through copyChild, which calls back
 * into copyExpression. A null from a group means the type is not one of its own, while a failure
 * below a recognised node travels in the ok flag, and copyExpression then drops the half-filled
 * node. One allowance serves the whole recursion and any later copy made with it.
 */
#include "parser/expression_copy.h"

namespace {

// Copies a possibly null child; `ok` turns false if anything below fails.
ExpressionPtr copyChild(const ExpressionPtr& child, bool& ok, CopyAllowance& allowance) {
    // A child that is absent in the source stays null and leaves ok alone, so only a lost copy
    // counts as a failure. Once ok is false the remaining siblings are skipped, as their parent
    // will be dropped anyway.
    if (!child || !ok) return nullptr;
    ExpressionPtr copy = copyExpression(*child, allowance);
    ok = ok && copy;
    return copy;
}

ExpressionList copyList(const ExpressionList& items, bool& ok, CopyAllowance& allowance) {
    ExpressionList copies;
    for (const ExpressionPtr& item : items) copies.push_back(copyChild(item, ok, allowance));
    return copies;
}

// The map of a database insert or update comes here directly and not through copyExpression. Its
// line must therefore be set here, and only its values, not the map itself, are charged to the
// allowance.
std::unique_ptr<MapLiteral> copyMap(const MapLiteral& map, bool& ok, CopyAllowance& allowance) {
    MapEntries entries;
    for (const auto& [key, value] : map.entries) entries.emplace_back(key, copyChild(value, ok, allowance));
    auto copy = std::make_unique<MapLiteral>(std::move(entries));
    copy->line = map.line;
    return copy;
}

template <typename Node>
ExpressionPtr copyText(const Expression& e) {
    auto* node = dynamic_cast<const Node*>(&e);
    return node ? std::make_unique<Node>(node->value) : nullptr;
}

ExpressionPtr copyLeaf(const Expression& e) {
    if (ExpressionPtr copy = copyText<NumberLiteral>(e)) return copy;
    if (ExpressionPtr copy = copyText<DoubleLiteral>(e)) return copy;
    if (ExpressionPtr copy = copyText<StringLiteral>(e)) return copy;
    if (ExpressionPtr copy = copyText<CharLiteral>(e)) return copy;
    if (ExpressionPtr copy = copyText<BooleanLiteral>(e)) return copy;
    if (ExpressionPtr copy = copyText<PercentageLiteral>(e)) return copy;
    // The constructor takes one text and a flag for its kind, so isHex has to pick the field that
    // is passed on.
    if (auto* n = dynamic_cast<const ColorExpression*>(&e))
        return std::make_unique<ColorExpression>(n->isHex ? n->hexValue : n->colourName, n->isHex);
    if (auto* n = dynamic_cast<const VariableAccess*>(&e)) return std::make_unique<VariableAccess>(n->name);
    return nullptr;
}

ExpressionPtr copyOperator(const Expression& e, bool& ok, CopyAllowance& allowance) {
    if (auto* n = dynamic_cast<const UnaryExpression*>(&e))
        return std::make_unique<UnaryExpression>(n->op, copyChild(n->operand, ok, allowance));
    // C++ leaves open which operand is copied first. That can decide which one meets the end of
    // the allowance, but not the outcome: either way ok turns false and the whole node is dropped.
    if (auto* n = dynamic_cast<const BinaryExpression*>(&e))
        return std::make_unique<BinaryExpression>(copyChild(n->left, ok, allowance), n->op,
                                                  copyChild(n->right, ok, allowance));
    if (auto* n = dynamic_cast<const LogicalExpression*>(&e))
        return std::make_unique<LogicalExpression>(copyChild(n->left, ok, allowance), n->op,
                                                   copyChild(n->right, ok, allowance));
    if (auto* n = dynamic_cast<const TernaryExpression*>(&e))
        return std::make_unique<TernaryExpression>(copyChild(n->condition, ok, allowance),
                                                   copyChild(n->thenValue, ok, allowance),
                                                   copyChild(n->elseValue, ok, allowance));
    if (auto* n = dynamic_cast<const GroupingExpression*>(&e))
        return std::make_unique<GroupingExpression>(copyChild(n->inner, ok, allowance));
    if (auto* n = dynamic_cast<const LambdaExpression*>(&e))
        return std::make_unique<LambdaExpression>(n->params, copyChild(n->body, ok, allowance));
    return nullptr;
}

ExpressionPtr copyAccess(const Expression& e, bool& ok, CopyAllowance& allowance) {
    if (auto* n = dynamic_cast<const CallExpression*>(&e))
        return std::make_unique<CallExpression>(copyChild(n->callee, ok, allowance),
                                                copyList(n->arguments, ok, allowance));
    if (auto* n = dynamic_cast<const NamedArgumentExpression*>(&e))
        return std::make_unique<NamedArgumentExpression>(n->name, copyChild(n->value, ok, allowance));
    if (auto* n = dynamic_cast<const GetExpression*>(&e))
        return std::make_unique<GetExpression>(copyChild(n->object, ok, allowance), n->member);
    if (auto* n = dynamic_cast<const SetMemberExpression*>(&e))
        return std::make_unique<SetMemberExpression>(copyChild(n->object, ok, allowance), n->member,
                                                     copyChild(n->value, ok, allowance));
    if (auto* n = dynamic_cast<const AssignmentExpression*>(&e))
        return std::make_unique<AssignmentExpression>(n->name, n->op, copyChild(n->value, ok, allowance));
    if (auto* n = dynamic_cast<const IndexExpression*>(&e))
        return std::make_unique<IndexExpression>(copyChild(n->object, ok, allowance),
                                                 copyChild(n->index, ok, allowance));
    return nullptr;
}

ExpressionPtr copyCollection(const Expression& e, bool& ok, CopyAllowance& allowance) {
    if (auto* n = dynamic_cast<const ListLiteral*>(&e)) {
        auto copy = std::make_unique<ListLiteral>();
        copy->elements = copyList(n->elements, ok, allowance);
        return copy;
    }
    if (auto* n = dynamic_cast<const MapLiteral*>(&e)) return copyMap(*n, ok, allowance);
    if (auto* n = dynamic_cast<const RTDBInsertExpression*>(&e))
        return std::make_unique<RTDBInsertExpression>(copyChild(n->path, ok, allowance),
                                                      copyMap(*n->data, ok, allowance));
    if (auto* n = dynamic_cast<const RTDBUpdateExpression*>(&e))
        return std::make_unique<RTDBUpdateExpression>(copyChild(n->path, ok, allowance),
                                                      copyMap(*n->data, ok, allowance));
    if (auto* n = dynamic_cast<const RTDBDeleteExpression*>(&e))
        return std::make_unique<RTDBDeleteExpression>(copyChild(n->path, ok, allowance));
    return nullptr;
}

}  // namespace

// Looks at the node itself and not below it: a GroupingExpression around a name gives false. Being
// copyable is not enough either, since copyLeaf also copies percentages and colours, which are not
// listed here.
bool isRereadable(const Expression& e) {
    return dynamic_cast<const VariableAccess*>(&e) || dynamic_cast<const NumberLiteral*>(&e) ||
           dynamic_cast<const DoubleLiteral*>(&e) || dynamic_cast<const StringLiteral*>(&e) ||
           dynamic_cast<const CharLiteral*>(&e) || dynamic_cast<const BooleanLiteral*>(&e);
}

ExpressionPtr copyExpression(const Expression& e, CopyAllowance& allowance) {
    // With nodes at 2, a sum of two names fails: the sum leaves 1, one name 0 and the other -1.
    // With 3 it ends at 0 and succeeds. After a failure exhausted stays set, so later copies with
    // the same allowance return null at once.
    if (allowance.exhausted || --allowance.nodes < 0) {
        allowance.exhausted = true;
        return nullptr;
    }
    bool ok = true;
    ExpressionPtr copy = copyLeaf(e);
    if (!copy) copy = copyOperator(e, ok, allowance);
    if (!copy) copy = copyAccess(e, ok, allowance);
    if (!copy) copy = copyCollection(e, ok, allowance);
    if (!copy || !ok) return nullptr;
    // The constructors above are given no line, so every node made through this function gets its
    // line here.
    copy->line = e.line;
    return copy;
}
