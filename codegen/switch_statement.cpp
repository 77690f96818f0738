// The switch statement: one check block per case in source order, so a case
// value is evaluated only when control reaches its check; the first match
// runs its body and leaves. Break and continue inside a case leave the switch.

#include "codegen/llvm_generator.h"
#include "codegen/node_lines.h"

// Texts match by contents; a word beside a text is read as a text (or as its
// digits). A decimal on either side makes both decimals.
llvm::Value* LLVMGenerator::switchMatch(llvm::Value* subject, llvm::Value* caseValue, int line) {
    if (isValue(subject) || isValue(caseValue))
        return emitValueOperation("சமம்", subject, caseValue, nullptr, nullptr, line);
    llvm::Type* s = subject->getType();
    llvm::Type* c = caseValue->getType();
    if (s->isFloatingPointTy() || c->isFloatingPointTy()) {
        auto toDecimal = [&](llvm::Value* v) -> llvm::Value* {
            if (v->getType()->isFloatingPointTy()) return builder.CreateFPCast(v, builder.getDoubleTy());
            if (!v->getType()->isIntegerTy(64)) பிழை("ஸெவோ-303", line, "");
            return builder.CreateSIToFP(v, builder.getDoubleTy());
        };
        llvm::Value* left = toDecimal(subject);
        return builder.CreateFCmpOEQ(left, toDecimal(caseValue), "sw_cmp");
    }
    if (s->isPointerTy() || c->isPointerTy()) {
        auto asText = [&](llvm::Value* v) -> llvm::Value* {
            if (v->getType()->isPointerTy()) return v;
            if (!v->getType()->isIntegerTy(64)) பிழை("ஸெவோ-303", line, "");
            return textOfValue(v);
        };
        llvm::Value* left = asText(subject);
        llvm::Value* right = asText(caseValue);
        llvm::Value* order = builder.CreateCall(rt.strcmp, {left, right});
        return builder.CreateICmpEQ(order, builder.getInt32(0), "sw_cmp");
    }
    if (!s->isIntegerTy() || !c->isIntegerTy()) பிழை("ஸெவோ-303", line, "");
    if (s != c) {
        subject = builder.CreateSExtOrTrunc(subject, builder.getInt64Ty());
        caseValue = builder.CreateSExtOrTrunc(caseValue, builder.getInt64Ty());
    }
    return builder.CreateICmpEQ(subject, caseValue, "sw_cmp");
}

void LLVMGenerator::visitSwitchStatement(const SwitchStatement* statement) {
    llvm::Value* subject = visitExpression(statement->subject.get());
    if (!subject) return;
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* end = llvm::BasicBlock::Create(context, "தேர்வு_முடிவு");
    auto* fallback = llvm::BasicBlock::Create(context, "இயல்பு_கிளை");
    auto* check = llvm::BasicBlock::Create(context, "கேஸ்_சோதனை", function);
    builder.CreateBr(check);
    loopStack.emplace_back(end, end);

    const auto& cases = statement->cases;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        builder.SetInsertPoint(check);
        const Expression* value = cases[i].first.get();
        llvm::Value* caseValue = visitExpression(value);
        int line = value && value->line > 0 ? value->line : reportLineOf(statement);
        // A case without a value never matches.
        llvm::Value* matched = caseValue ? switchMatch(subject, caseValue, line) : builder.getInt1(false);
        auto* body = llvm::BasicBlock::Create(context, "கேஸ்_உடல்", function);
        llvm::BasicBlock* next = fallback;
        if (i + 1 < cases.size()) next = llvm::BasicBlock::Create(context, "அடுத்த_கேஸ்", function);
        builder.CreateCondBr(matched, body, next);

        builder.SetInsertPoint(body);
        visitStatement(cases[i].second.get());
        if (blockIsOpen()) builder.CreateBr(end);
        check = next;
    }
    if (cases.empty()) {
        builder.SetInsertPoint(check);
        builder.CreateBr(fallback);
    }

    fallback->insertInto(function);
    builder.SetInsertPoint(fallback);
    if (statement->defaultBlock) visitStatement(statement->defaultBlock.get());
    if (blockIsOpen()) builder.CreateBr(end);

    end->insertInto(function);
    builder.SetInsertPoint(end);
    loopStack.pop_back();
}
