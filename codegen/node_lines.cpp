// Lines for reports about statements that carry none of their own (the
// parser records lines on few statement kinds): the first part that has one.

#include "codegen/node_lines.h"

namespace {

// The order of the candidates is their priority, not their size: {0, 7, 3} gives 7. Zero and
// negative numbers count as no line.
int firstLine(std::initializer_list<int> candidates) {
    for (int line : candidates)
        if (line > 0) return line;
    return 0;
}

int expressionLine(const Expression* expression) { return expression ? expression->line : 0; }

// Calls reportLineOf for each statement, which calls back here for nested blocks, so the search
// goes depth first in source order and stops at the first line found.
int blockLine(const BlockStatement* block) {
    if (!block) return 0;
    for (const auto& statement : block->statements)
        if (int line = reportLineOf(statement.get())) return line;
    return 0;
}

}  // namespace

// A null statement gives 0, and so does a kind not tested below that has no line of its own. A new
// statement kind needs its own branch to report anything better.
int reportLineOf(const Statement* statement) {
    if (!statement) return 0;
    if (statement->line > 0) return statement->line;
    if (auto* s = dynamic_cast<const IfStatement*>(statement))
        return firstLine({expressionLine(s->condition.get()), blockLine(s->thenBranch.get())});
    if (auto* s = dynamic_cast<const WhileStatement*>(statement))
        return firstLine({expressionLine(s->condition.get()), blockLine(s->body.get())});
    if (auto* s = dynamic_cast<const ForStatement*>(statement))
        return firstLine({s->variable.line, expressionLine(s->iterable.get()), blockLine(s->body.get())});
    // Only the subject is asked; the cases are not searched.
    if (auto* s = dynamic_cast<const SwitchStatement*>(statement)) return expressionLine(s->subject.get());
    if (auto* s = dynamic_cast<const WaitStatement*>(statement)) return expressionLine(s->duration.get());
    if (auto* s = dynamic_cast<const TryCatchStatement*>(statement))
        return firstLine({blockLine(s->tryBlock.get()), blockLine(s->catchBlock.get())});
    if (auto* s = dynamic_cast<const ExpressionStatement*>(statement)) return expressionLine(s->expression.get());
    // The operator's token serves as fallback when the target expression has no line.
    if (auto* s = dynamic_cast<const CompoundAssignmentStatement*>(statement))
        return firstLine({expressionLine(s->target.get()), s->op.line});
    if (auto* s = dynamic_cast<const IncrementStatement*>(statement))
        return firstLine({expressionLine(s->target.get()), s->op.line});
    if (auto* s = dynamic_cast<const BlockStatement*>(statement)) return blockLine(s);
    return 0;
}
