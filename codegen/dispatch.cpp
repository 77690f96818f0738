// The two dispatchers: every statement and expression reaches lowering here,
// tested by dynamic type in a fixed order (a subclass matches its base's row,
// so HeaderNode comes before WidgetNode).

#include <llvm/Support/raw_ostream.h>

#include "codegen/llvm_generator.h"
#include "codegen/node_lines.h"
#include "codegen/tamil_digits.h"

namespace {

// Gives null when the node is of another type, so each row below both tests and converts in one
// step.
template <typename T, typename Node>
const T* as(const Node* node) {
    return dynamic_cast<const T*>(node);
}

}  // namespace

// The first row that matches emits the statement at the builder's current insert point and ends
// the search. A kind with no row is passed over silently, so a new statement kind needs a row here
// before it has any effect.
void LLVMGenerator::visitStatement(const Statement* statement) {
    // A null statement is accepted: visitIfStatement hands over its then branch without testing
    // it.
    if (!statement) return;
    // Code after break, continue or return gets a block nothing reaches.
    ensureInsertableBlock();
    if (auto* s = as<PrintStatement>(statement)) return visitPrintStatement(s);
    if (auto* s = as<VarDeclaration>(statement)) return visitVarDeclaration(s);
    if (auto* s = as<IfStatement>(statement)) return visitIfStatement(s);
    if (auto* s = as<WhileStatement>(statement)) return visitWhileStatement(s);
    if (auto* s = as<ForStatement>(statement)) return visitForStatement(s);
    if (auto* s = as<SwitchStatement>(statement)) return visitSwitchStatement(s);
    if (auto* s = as<WaitStatement>(statement)) return visitWaitStatement(s);
    if (auto* s = as<BreakStatement>(statement)) return visitBreakStatement(s);
    if (auto* s = as<ContinueStatement>(statement)) return visitContinueStatement(s);
    if (auto* s = as<ReturnStatement>(statement)) return visitReturnStatement(s);
    if (auto* s = as<BlockStatement>(statement)) return visitBlockStatement(s);
    if (auto* s = as<ExpressionStatement>(statement)) return visitExpressionStatement(s);
    if (auto* s = as<CompoundAssignmentStatement>(statement)) return visitCompoundAssignmentStatement(s);
    if (auto* s = as<IncrementStatement>(statement)) return visitIncrementStatement(s);
    if (auto* s = as<TryCatchStatement>(statement)) return visitTryCatchStatement(s);
    if (auto* s = as<PassStatement>(statement)) return visitPassStatement(s);
    if (auto* s = as<WebAppNode>(statement)) return visitWebAppNode(s);
    if (auto* s = as<HeaderNode>(statement)) return visitHeaderNode(s);
    if (auto* s = as<WidgetNode>(statement)) return visitWidgetNode(s);
    if (as<BoxStyleNode>(statement) || as<StyleNode>(statement)) return;
    if (auto* s = as<LogicBlockNode>(statement)) return visitLogicBlockNode(s);
    // Definitions nested in blocks and the remaining kinds produce no code.
}

// Outside a widget's size a percentage is the fraction it names: 50% is 0.5.
static llvm::Value* percentageValue(LLVMGenerator& g, const PercentageLiteral& literal) {
    // The text "50%" loses its sign, reads as 50 and becomes 0.5. Digits are turned into ASCII
    // first, as std::stod knows no others. It throws both for text with no number and for one too
    // large for a double, and either is reported as error 305 on the literal's line.
    std::string digits = asciiDigits(literal.value);
    if (!digits.empty() && digits.back() == '%') digits.pop_back();
    try {
        return llvm::ConstantFP::get(g.builder.getDoubleTy(), std::stod(digits) / 100.0);
    } catch (const std::exception&) {
        g.பிழை("ஸெவோ-305", literal.line, "எண் வரம்பு மீறியுள்ளது");
    }
}

// Null stands for "no value", and callers such as visitIndexExpression test for it before going
// on. The type of a result varies with the expression: a percentage gives a native double, a
// colour a pointer, and others may give a tagged value, so callers look at the type first.
llvm::Value* LLVMGenerator::visitExpression(const Expression* expression) {
    if (!expression) return nullptr;
    if (auto* e = as<NumberLiteral>(expression)) return visitNumberLiteral(e);
    if (auto* e = as<DoubleLiteral>(expression)) return visitDoubleLiteral(e);
    if (auto* e = as<StringLiteral>(expression)) return visitStringLiteral(e);
    if (auto* e = as<CharLiteral>(expression)) return visitCharLiteral(e);
    if (auto* e = as<PercentageLiteral>(expression)) return percentageValue(*this, *e);
    if (auto* e = as<BooleanLiteral>(expression)) return visitBooleanLiteral(e);
    if (auto* e = as<VariableAccess>(expression)) return visitVariableAccess(e);
    if (auto* e = as<BinaryExpression>(expression)) return visitBinaryExpression(e);
    if (auto* e = as<UnaryExpression>(expression)) return visitUnaryExpression(e);
    if (auto* e = as<LogicalExpression>(expression)) return visitLogicalExpression(e);
    // Parentheses add no code, but the node stays in the tree; code that inspects an expression's
    // shape has to step through it, as provenElementKind does.
    if (auto* e = as<GroupingExpression>(expression)) return visitExpression(e->inner.get());
    if (auto* e = as<TernaryExpression>(expression)) return visitTernaryExpression(e);
    if (auto* e = as<CallExpression>(expression)) return visitCallExpression(e);
    if (auto* e = as<AssignmentExpression>(expression)) return visitAssignmentExpression(e);
    if (auto* e = as<GetExpression>(expression)) return visitGetExpression(e);
    if (auto* e = as<SetMemberExpression>(expression)) return visitSetMemberExpression(e);
    if (auto* e = as<ListLiteral>(expression)) return visitListLiteral(e);
    if (auto* e = as<MapLiteral>(expression)) return visitMapLiteral(e);
    if (auto* e = as<LambdaExpression>(expression)) return visitLambdaExpression(e);
    if (auto* e = as<IndexExpression>(expression)) return visitIndexExpression(e);
    if (auto* e = as<ColorExpression>(expression)) return visitColorExpression(e);
    if (auto* e = as<RTDBInsertExpression>(expression)) return visitRTDBInsertExpression(e);
    if (auto* e = as<RTDBUpdateExpression>(expression)) return visitRTDBUpdateExpression(e);
    if (auto* e = as<RTDBDeleteExpression>(expression)) return visitRTDBDeleteExpression(e);
    return nullptr;  // percentages, named arguments: no value
}

void LLVMGenerator::visitBlockStatement(const BlockStatement* block) {
    // A block opens no scope: what it declares stays visible after it.
    for (const auto& statement : block->statements) visitStatement(statement.get());
}

void LLVMGenerator::visitBreakStatement(const BreakStatement*) {
    // Outside a loop the statement emits nothing and reports nothing.
    if (loopStack.empty()) return;
    // This has to come before the branch, which ends the block: nothing may be emitted after it
    // there. The stack's size names the innermost loop, so with two nested loops it is 2 and the
    // outer loop's entry is left alone.
    leaveTriesFrom(loopStack.size());
    builder.CreateBr(loopStack.back().second);
}

void LLVMGenerator::visitContinueStatement(const ContinueStatement*) {
    if (loopStack.empty()) return;
    leaveTriesFrom(loopStack.size());
    // The first block of the pair is the loop's step, the second its end. In lowerCollectionLoop
    // the step raises the index, so a jump straight to the condition instead would visit the same
    // element again without end.
    builder.CreateBr(loopStack.back().first);
}

void LLVMGenerator::visitExpressionStatement(const ExpressionStatement* statement) {
    // This looks at the expression before any of it is emitted. Whatever pendingAppend holds once
    // the expression is done is dropped, so that nothing noted for this statement is picked up by
    // a later one.
    beginSelfAppend(statement->expression.get());
    visitExpression(statement->expression.get());
    pendingAppend = {};
}

void LLVMGenerator::visitPassStatement(const PassStatement*) {}

// The statements are emitted in place, in order, with no function or block of their own; a node
// without a block emits nothing.
void LLVMGenerator::visitLogicBlockNode(const LogicBlockNode* node) {
    if (!node || !node->block) return;
    for (const auto& statement : node->block->statements) visitStatement(statement.get());
}

// Writes the module's textual form to standard output; the null means no annotation writer.
void LLVMGenerator::printIR() { module->print(llvm::outs(), nullptr); }
