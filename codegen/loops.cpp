// The while loop and the counting form of the for loop, with what every loop
// shares: the loop stack that break and continue read, and the loop
// variable's own slot, whose earlier binding comes back after the loop.

#include <llvm/IR/Intrinsics.h>

#include "codegen/llvm_generator.h"
#include "codegen/node_lines.h"
#include "codegen/value_model.h"

// Lowers loops to LLVM basic blocks: a condition block that branches to the body or the end, and a
// way back from the body. A counting loop adds a step block between body and condition. The while
// and counting loops both hand their body to lowerLoopBody, telling it where continue and break
// should go. The counting loop also binds its variable in namedValues and variableTypes before the
// body is lowered, and must put the earlier entries back once the builder stands in the end block.
void LLVMGenerator::visitWhileStatement(const WhileStatement* statement) {
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* conditionBlock = llvm::BasicBlock::Create(context, "சுற்று_நிபந்தனை", function);
    auto* body = llvm::BasicBlock::Create(context, "சுற்று_உடல்");
    auto* end = llvm::BasicBlock::Create(context, "சுற்று_முடிவு");
    builder.CreateBr(conditionBlock);
    builder.SetInsertPoint(conditionBlock);
    llvm::Value* condition = visitExpression(statement->condition.get());
    if (!condition) return;
    condition = conditionOf(condition, reportLineOf(statement));
    // Body and end join the function only now, so blocks the condition made for itself come before
    // them. The branch below leaves from wherever the condition left the builder, which need not
    // be conditionBlock.
    body->insertInto(function);
    end->insertInto(function);
    builder.CreateCondBr(condition, body, end);

    builder.SetInsertPoint(body);
    // A while loop has no step of its own, so continue goes straight back to test the condition
    // again.
    lowerLoopBody(statement->body.get(), conditionBlock, end);
    builder.SetInsertPoint(end);
}

// Lowers the body at the builder's current place and closes it with a jump to step. A null body
// gives just that jump. The caller still has to place step and end and move the builder on.
void LLVMGenerator::lowerLoopBody(const BlockStatement* body, llvm::BasicBlock* step, llvm::BasicBlock* end) {
    loopStack.emplace_back(step, end);
    if (body)
        for (const auto& statement : body->statements) visitStatement(statement.get());
    loopStack.pop_back();
    // A body that ended in a jump of its own has already closed its block, and a block may hold
    // only one terminator.
    if (blockIsOpen()) builder.CreateBr(step);
}

// Slot and kind are saved separately because a name may be in one map and not the other. The
// returned binding must go to restoreLoopVariable, in reverse order for nested loops.
LLVMGenerator::LoopBinding LLVMGenerator::bindLoopVariable(const std::string& name, llvm::AllocaInst* slot,
                                                           VarType kind) {
    LoopBinding earlier;
    earlier.name = name;
    if (auto found = namedValues.find(name); found != namedValues.end()) earlier.slot = found->second;
    if (auto found = variableTypes.find(name); found != variableTypes.end()) {
        earlier.hadKind = true;
        earlier.kind = found->second;
    }
    namedValues[name] = slot;
    variableTypes[name] = kind;
    return earlier;
}

void LLVMGenerator::restoreLoopVariable(const LoopBinding& binding) {
    // A name that had no slot before is erased rather than left pointing at the loop's slot, so it
    // is unknown again after the loop.
    if (binding.slot)
        namedValues[binding.name] = binding.slot;
    else
        namedValues.erase(binding.name);
    if (binding.hadKind)
        variableTypes[binding.name] = binding.kind;
    else
        variableTypes.erase(binding.name);
}

namespace {

// Goes by the form of the call: the callee must be a plain name. A null or different iterable
// fails the casts and gives false.
bool isRangeCall(const Expression* iterable) {
    auto* call = dynamic_cast<const CallExpression*>(iterable);
    auto* callee = call ? dynamic_cast<const VariableAccess*>(call->callee.get()) : nullptr;
    return callee && callee->name == "வரம்பு";
}

}  // namespace

void LLVMGenerator::visitForStatement(const ForStatement* statement) {
    // The cast needs no check here, since isRangeCall has just proved the type.
    if (isRangeCall(statement->iterable.get()))
        return lowerRangeLoop(statement, static_cast<const CallExpression&>(*statement->iterable));
    lowerCollectionLoop(statement);
}

// A bound becomes a 64-bit integer; a decimal bound counts by its whole
// part. A value whose kind is known only at run time (a parameter, a field,
// an element) is checked there; anything known to be no number cannot bound
// a count.
void LLVMGenerator::lowerRangeLoop(const ForStatement* statement, const CallExpression& range) {
    const auto& arguments = range.arguments;
    if (arguments.empty() || arguments.size() > 2) return;
    int line = reportLineOf(statement);
    auto bound = [&](const Expression* expression) -> llvm::Value* {
        llvm::Value* value = visitExpression(expression);
        if (!value) return nullptr;
        if (isValue(value)) {
            llvm::Value* kind = kindOf(value);
            llvm::Value* number = builder.CreateOr(builder.CreateICmpEQ(kind, builder.getInt64(valuemodel::kInteger)),
                                                   builder.CreateICmpEQ(kind, builder.getInt64(valuemodel::kDecimal)));
            emitRuntimeCheck(builder.CreateNot(number), "வகை_பிழை", "வகை_சரி", valuemodel::kNotNumbers, "err_num",
                             "err_num_msg");
            return valueInteger(value);
        }
        llvm::Type* type = value->getType();
        // The saturating conversion drops the fraction, so 3.9 gives 3 and -2.7 gives -2. It
        // clamps a value beyond 64 bits and turns NaN into 0, where a plain fptosi would give
        // poison.
        if (type->isFloatingPointTy())
            return builder.CreateIntrinsic(llvm::Intrinsic::fptosi_sat, {builder.getInt64Ty(), type}, {value});
        if (!type->isIntegerTy()) பிழை("ஸெவோ-303", line, "");
        return builder.CreateSExtOrTrunc(value, builder.getInt64Ty());
    };
    // With one argument the count starts at 0 and the argument is the limit; with two, the first
    // is the start.
    llvm::Value* start = builder.getInt64(0);
    if (arguments.size() == 2 && !(start = bound(arguments[0].get()))) return;
    llvm::Value* limit = bound(arguments.back().get());
    if (!limit) return;

    llvm::Function* function = builder.GetInsertBlock()->getParent();
    const std::string& name = statement->variable.value;
    llvm::AllocaInst* slot = createEntryBlockAlloca(function, name, builder.getInt64Ty());
    builder.CreateStore(start, slot);
    // Bound only after both bounds are lowered, so a bound that uses the same name reads the outer
    // variable.
    LoopBinding earlier = bindLoopVariable(name, slot, VarType::Integer);

    auto* condition = llvm::BasicBlock::Create(context, "மடக்கு_நிபந்தனை", function);
    auto* body = llvm::BasicBlock::Create(context, "மடக்கு_உடல்");
    // Continue must land here and not on the condition, or the counter would stay put and the loop
    // might never end.
    auto* step = llvm::BasicBlock::Create(context, "மடக்கு_படி");
    auto* end = llvm::BasicBlock::Create(context, "மடக்கு_முடிவு");
    builder.CreateBr(condition);
    builder.SetInsertPoint(condition);
    llvm::Value* current = builder.CreateLoad(builder.getInt64Ty(), slot, name);
    // The limit is left out: 2 and 5 give 2, 3, 4, and a start at or above the limit gives no
    // pass. The limit was worked out once, before the loop, so the body cannot change it.
    llvm::Value* more = builder.CreateICmpSLT(current, limit, "cmp_loop");
    body->insertInto(function);
    end->insertInto(function);
    builder.CreateCondBr(more, body, end);

    builder.SetInsertPoint(body);
    lowerLoopBody(statement->body.get(), step, end);

    step->insertInto(function);
    builder.SetInsertPoint(step);
    // Read again from the slot, so a value the body stored there carries into the count. Otherwise
    // the counter is below the limit here, and adding 1 cannot overflow.
    llvm::Value* counter = builder.CreateLoad(builder.getInt64Ty(), slot, name);
    builder.CreateStore(builder.CreateAdd(counter, builder.getInt64(1), "next_loop_val"), slot);
    builder.CreateBr(condition);

    builder.SetInsertPoint(end);
    restoreLoopVariable(earlier);
}
