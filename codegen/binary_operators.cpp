// Binary operators: the operation follows the operands' machine types. An
// address on either side, or a text known from the tree under the joining
// words, makes a text operation; otherwise a decimal on either side makes
// both decimals and integers meet as 64-bit words. Two words compared for
// equality may be text addresses, so that comparison looks at the texts
// when both words read as texts.

#include <tuple>

#include <llvm/IR/Intrinsics.h>

#include "codegen/llvm_generator.h"
#include "codegen/value_model.h"

namespace {

enum class Form { Arithmetic, Compare };

struct OperatorRow {
    const char* word;
    Form form;
    llvm::Instruction::BinaryOps integer;
    llvm::Instruction::BinaryOps decimal;
    llvm::CmpInst::Predicate integerCompare;
    llvm::CmpInst::Predicate decimalCompare;
    const char* name;
};

using I = llvm::Instruction;
using P = llvm::CmpInst;

// Bitwise and shift words use their integer instruction in both columns.
const OperatorRow OPERATORS[] = {
    {"கூட்டு", Form::Arithmetic, I::Add, I::FAdd, P::BAD_ICMP_PREDICATE, P::BAD_FCMP_PREDICATE, "addtmp"},
    {"கழி", Form::Arithmetic, I::Sub, I::FSub, P::BAD_ICMP_PREDICATE, P::BAD_FCMP_PREDICATE, "subtmp"},
    {"பெருக்கு", Form::Arithmetic, I::Mul, I::FMul, P::BAD_ICMP_PREDICATE, P::BAD_FCMP_PREDICATE, "multmp"},
    {"வகு", Form::Arithmetic, I::SDiv, I::FDiv, P::BAD_ICMP_PREDICATE, P::BAD_FCMP_PREDICATE, "divtmp"},
    {"மீதி", Form::Arithmetic, I::SRem, I::FRem, P::BAD_ICMP_PREDICATE, P::BAD_FCMP_PREDICATE, "remtmp"},
    {"பெருக்குஇருமை", Form::Arithmetic, I::And, I::And, P::BAD_ICMP_PREDICATE, P::BAD_FCMP_PREDICATE, "bit_and"},
    {"கூட்டுஇருமை", Form::Arithmetic, I::Or, I::Or, P::BAD_ICMP_PREDICATE, P::BAD_FCMP_PREDICATE, "bit_or"},
    {"வேறுஇருமை", Form::Arithmetic, I::Xor, I::Xor, P::BAD_ICMP_PREDICATE, P::BAD_FCMP_PREDICATE, "bit_xor"},
    {"இடதுஇருமை", Form::Arithmetic, I::Shl, I::Shl, P::BAD_ICMP_PREDICATE, P::BAD_FCMP_PREDICATE, "shl"},
    {"வலதுஇருமை", Form::Arithmetic, I::AShr, I::AShr, P::BAD_ICMP_PREDICATE, P::BAD_FCMP_PREDICATE, "ashr"},
    {"சமம்", Form::Compare, I::Add, I::Add, P::ICMP_EQ, P::FCMP_OEQ, "eq"},
    {"சமமில்லை", Form::Compare, I::Add, I::Add, P::ICMP_NE, P::FCMP_ONE, "ne"},
    {"பெரிது", Form::Compare, I::Add, I::Add, P::ICMP_SGT, P::FCMP_OGT, "gt"},
    {"சிறிது", Form::Compare, I::Add, I::Add, P::ICMP_SLT, P::FCMP_OLT, "lt"},
    {"பெரிதுசமம்", Form::Compare, I::Add, I::Add, P::ICMP_SGE, P::FCMP_OGE, "ge"},
    {"சிறிதுசமம்", Form::Compare, I::Add, I::Add, P::ICMP_SLE, P::FCMP_OLE, "le"},
};

const OperatorRow* findOperator(const std::string& word) {
    for (const OperatorRow& row : OPERATORS)
        if (word == row.word) return &row;
    return nullptr;
}

bool isBitwise(llvm::Instruction::BinaryOps op) {
    return op == I::And || op == I::Or || op == I::Xor || op == I::Shl || op == I::AShr;
}

bool isTextVariable(const Expression* node, const std::map<std::string, VarType>& kinds) {
    auto* access = dynamic_cast<const VariableAccess*>(node);
    if (!access) return false;
    auto found = kinds.find(access->name);
    return found != kinds.end() && found->second == VarType::Text;
}

}  // namespace

// Joining words are text operations also on numbers when the tree shows a
// text: a literal on either side, or a variable recorded as a text.
bool LLVMGenerator::isTextOperation(const BinaryExpression* binary, llvm::Value* left, llvm::Value* right) {
    if (left->getType()->isPointerTy() || right->getType()->isPointerTy()) return true;
    const std::string& word = binary->op.value;
    if (word != "கூட்டு" && word != "இணை") return false;
    if (dynamic_cast<const StringLiteral*>(binary->left.get()) || dynamic_cast<const StringLiteral*>(binary->right.get()))
        return true;
    // A variable on the left decides alone; the right is asked only otherwise.
    if (dynamic_cast<const VariableAccess*>(binary->left.get())) return isTextVariable(binary->left.get(), variableTypes);
    return isTextVariable(binary->right.get(), variableTypes);
}

llvm::Value* LLVMGenerator::visitBinaryExpression(const BinaryExpression* binary) {
    llvm::Value* left = visitExpression(binary->left.get());
    llvm::Value* right = visitExpression(binary->right.get());
    if (!left || !right) return nullptr;
    const std::string& word = binary->op.value;
    if (isTextOperation(binary, left, right)) {
        if (word == "கூட்டு" || word == "இணை") return emitConcatenation(binary, left, right);
        if (llvm::Value* compared = emitTextComparison(binary, left, right)) return compared;
    }
    const OperatorRow* row = findOperator(word);
    if (!row) return nullptr;  // joining two numbers gives no value
    if (left->getType()->isIntegerTy(64) && right->getType()->isIntegerTy(64) &&
        (word == "சமம்" || word == "சமமில்லை"))
        return emitWordEquality(left, right, word == "சமம்");

    bool decimal = left->getType()->isFloatingPointTy() || right->getType()->isFloatingPointTy();
    if (row->form == Form::Arithmetic && isBitwise(row->integer)) decimal = false;
    std::tie(left, right) = promoteOperands(left, right, decimal, binary->line);
    if (row->form == Form::Compare)
        return decimal ? builder.CreateFCmp(row->decimalCompare, left, right, row->name)
                       : builder.CreateICmp(row->integerCompare, left, right, row->name);
    return emitArithmetic(decimal ? row->decimal : row->integer, left, right, row->name);
}

// Integers convert by sign (a boolean true is -1); an address meets an
// integer as its number. An address beside a decimal or another address has
// no arithmetic, nor has anything that is not a number or an address.
std::pair<llvm::Value*, llvm::Value*> LLVMGenerator::promoteOperands(llvm::Value* left, llvm::Value* right,
                                                                     bool decimal, int line) {
    auto scalar = [](llvm::Type* t) { return t->isIntegerTy() || t->isFloatingPointTy() || t->isPointerTy(); };
    llvm::Type* leftType = left->getType();
    llvm::Type* rightType = right->getType();
    if (!scalar(leftType) || !scalar(rightType)) பிழை("ஸெவோ-303", line, "");
    if (decimal) {
        auto toDecimal = [&](llvm::Value* v, const char* name) -> llvm::Value* {
            if (v->getType()->isFloatingPointTy()) return builder.CreateFPCast(v, builder.getDoubleTy());
            if (v->getType()->isPointerTy()) பிழை("ஸெவோ-303", line, "");
            return builder.CreateSIToFP(v, builder.getDoubleTy(), name);
        };
        llvm::Value* l = toDecimal(left, "castL");
        return {l, toDecimal(right, "castR")};
    }
    if (leftType == rightType && leftType->isIntegerTy()) return {left, right};
    if (leftType->isPointerTy() && rightType->isPointerTy()) பிழை("ஸெவோ-303", line, "");
    auto toInteger = [&](llvm::Value* v) -> llvm::Value* {
        llvm::Type* t = v->getType();
        if (t->isPointerTy()) return builder.CreatePtrToInt(v, builder.getInt64Ty());
        if (t->isFloatingPointTy())  // bitwise words take a decimal's whole part
            return builder.CreateIntrinsic(llvm::Intrinsic::fptosi_sat, {builder.getInt64Ty(), t}, {v});
        return builder.CreateSExtOrTrunc(v, builder.getInt64Ty());
    };
    llvm::Value* l = toInteger(left);
    return {l, toInteger(right)};
}

// Two words are compared as texts only when both lie in the address window
// and both read (safely, through the probe) as texts; otherwise as integers.
llvm::Value* LLVMGenerator::emitWordEquality(llvm::Value* left, llvm::Value* right, bool equal) {
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* check = llvm::BasicBlock::Create(context, "chk_strcmp", function);
    auto* texts = llvm::BasicBlock::Create(context, "do_strcmp", function);
    auto* integers = llvm::BasicBlock::Create(context, "do_intcmp", function);
    auto* merge = llvm::BasicBlock::Create(context, "cmp_merge", function);
    uint64_t low = webTarget ? valuemodel::kWebWindowLow : valuemodel::kNativeWindowLow;
    uint64_t high = webTarget ? valuemodel::kWebWindowHigh : valuemodel::kNativeWindowHigh;
    auto inWindow = [&](llvm::Value* word) {
        return builder.CreateAnd(builder.CreateICmpUGT(word, builder.getInt64(low)),
                                 builder.CreateICmpULT(word, builder.getInt64(high)));
    };
    builder.CreateCondBr(builder.CreateAnd(inWindow(left), inWindow(right)), check, integers);

    builder.SetInsertPoint(check);
    llvm::Value* bothTexts = builder.CreateAnd(readsAsText(left), readsAsText(right));
    builder.CreateCondBr(bothTexts, texts, integers);

    builder.SetInsertPoint(texts);
    llvm::Value* c = builder.CreateCall(module->getFunction("strcmp"),
                                        {builder.CreateIntToPtr(left, builder.getPtrTy()),
                                         builder.CreateIntToPtr(right, builder.getPtrTy())});
    llvm::Value* textResult = equal ? builder.CreateICmpEQ(c, builder.getInt32(0)) : builder.CreateICmpNE(c, builder.getInt32(0));
    builder.CreateBr(merge);

    builder.SetInsertPoint(integers);
    llvm::Value* integerResult = equal ? builder.CreateICmpEQ(left, right) : builder.CreateICmpNE(left, right);
    builder.CreateBr(merge);

    builder.SetInsertPoint(merge);
    llvm::PHINode* result = builder.CreatePHI(builder.getInt1Ty(), 2, "cmp_res_phi");
    result->addIncoming(textResult, texts);
    result->addIncoming(integerResult, integers);
    return result;
}

// True when the first byte at the word is readable and is 32 or more. The
// byte is read only after the probe said it can be.
llvm::Value* LLVMGenerator::readsAsText(llvm::Value* word) {
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    llvm::BasicBlock* from = builder.GetInsertBlock();
    auto* read = llvm::BasicBlock::Create(context, "read_first", function);
    auto* done = llvm::BasicBlock::Create(context, "first_done", function);
    llvm::Value* readable = builder.CreateCall(module->getFunction("__tamil_readable"), {word, builder.getInt64(1)});
    builder.CreateCondBr(readable, read, done);
    builder.SetInsertPoint(read);
    llvm::Value* first = builder.CreateLoad(builder.getInt8Ty(), builder.CreateIntToPtr(word, builder.getPtrTy()));
    llvm::Value* printable = builder.CreateICmpUGE(first, builder.getInt8(32));
    builder.CreateBr(done);
    builder.SetInsertPoint(done);
    llvm::PHINode* result = builder.CreatePHI(builder.getInt1Ty(), 2);
    result->addIncoming(builder.getInt1(false), from);
    result->addIncoming(printable, read);
    return result;
}
