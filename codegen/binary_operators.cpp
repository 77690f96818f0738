// Binary operators: the operation follows the operands' machine types. A
// value that carries its kind on either side (or a list, map or object)
// makes the kinds decide at run time, with the integer and decimal cases
// inline. Otherwise a text on either side, or a text known from the tree
// under the joining words, makes a text operation; a decimal on either side
// makes both decimals, and integers meet as 64-bit words.

#include <tuple>

#include <llvm/IR/Intrinsics.h>

#include "codegen/llvm_generator.h"
#include "codegen/value_model.h"

using namespace valuemodel;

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
    auto block = [&](llvm::Value* v, const Expression* e) {
        return v->getType()->isPointerTy() && pointerKindOf(v, e) != kText;
    };
    if (isValue(left) || isValue(right) || block(left, binary->left.get()) || block(right, binary->right.get()))
        return emitValueOperation(word, left, right, binary->left.get(), binary->right.get(), binary->line);
    const OperatorRow* row = findOperator(word);
    if (isTextOperation(binary, left, right)) {
        if (word == "கூட்டு" || word == "இணை") return emitConcatenation(binary, left, right);
        bool bothTexts = left->getType()->isPointerTy() && right->getType()->isPointerTy();
        // A number beside a text compares as the runtime's rule says: by its written form.
        if (row && row->form == Form::Compare)
            return bothTexts ? emitTextComparison(binary, left, right)
                             : emitValueOperation(word, left, right, binary->left.get(), binary->right.get(),
                                                  binary->line);
        if (row) பிழை("ஸெவோ-303", binary->line, "எண் எதிர்பார்க்கப்பட்டது");  // arithmetic on a text
    }
    if (!row) return nullptr;  // joining two numbers gives no value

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

llvm::Value* LLVMGenerator::compareValues(llvm::Value* left, llvm::Value* right) {
    return builder.CreateCall(rt.valueCompare,
                              {kindOf(left), payloadOf(left), kindOf(right), payloadOf(right)}, "order");
}

llvm::Value* LLVMGenerator::orderMeets(const std::string& word, llvm::Value* order) {
    auto is = [&](int64_t n) { return builder.CreateICmpEQ(order, builder.getInt64(n)); };
    if (word == "சமம்") return is(0);
    if (word == "சமமில்லை") return builder.CreateNot(is(0));
    if (word == "பெரிது") return is(1);
    if (word == "சிறிது") return is(-1);
    if (word == "பெரிதுசமம்") return builder.CreateOr(is(0), is(1));
    if (word == "சிறிதுசமம்") return builder.CreateOr(is(0), is(-1));
    return nullptr;
}

// Two integers and two numbers are the inline cases; a comparison of
// anything else asks the runtime for the order, "கூட்டு" joins a text with
// anything, and other arithmetic on what is no number is the run-time error.
llvm::Value* LLVMGenerator::emitValueOperation(const std::string& word, llvm::Value* left, llvm::Value* right,
                                               const Expression* leftSource, const Expression* rightSource,
                                               int line) {
    const OperatorRow* row = findOperator(word);
    bool joinOnly = word == "இணை";
    if (!row && !joinOnly) return nullptr;
    llvm::Value* a = toValue(left, leftSource);
    llvm::Value* b = toValue(right, rightSource);
    auto join = [&]() {
        llvm::Value* text = builder.CreateCall(rt.valueJoin,
                                               {kindOf(a), payloadOf(a), kindOf(b), payloadOf(b)}, "joined");
        return makeValue(kText, builder.CreatePtrToInt(text, builder.getInt64Ty()));
    };
    if (joinOnly) return join();
    if (row->form == Form::Arithmetic && isBitwise(row->integer))
        return emitArithmetic(row->integer, valueInteger(a), valueInteger(b), row->name);

    bool compare = row->form == Form::Compare;
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* integers = llvm::BasicBlock::Create(context, "val_int", function);
    auto* numbers = llvm::BasicBlock::Create(context, "val_chk_num", function);
    auto* decimals = llvm::BasicBlock::Create(context, "val_dec", function);
    auto* other = llvm::BasicBlock::Create(context, "val_other", function);
    auto* merge = llvm::BasicBlock::Create(context, "val_merge", function);
    llvm::Value* kindA = kindOf(a);
    llvm::Value* kindB = kindOf(b);
    llvm::Value* bothIntegers = builder.CreateICmpEQ(builder.CreateOr(kindA, kindB), builder.getInt64(kInteger));
    builder.CreateCondBr(bothIntegers, integers, numbers);
    std::vector<std::pair<llvm::Value*, llvm::BasicBlock*>> results;

    builder.SetInsertPoint(integers);
    llvm::Value* pa = payloadOf(a);
    llvm::Value* pb = payloadOf(b);
    llvm::Value* whole = compare ? builder.CreateICmp(row->integerCompare, pa, pb, row->name)
                                 : makeValue(kInteger, emitArithmetic(row->integer, pa, pb, row->name));
    results.emplace_back(whole, builder.GetInsertBlock());
    builder.CreateBr(merge);

    builder.SetInsertPoint(numbers);
    llvm::Value* numeric = builder.CreateAnd(builder.CreateICmpULE(kindA, builder.getInt64(kDecimal)),
                                             builder.CreateICmpULE(kindB, builder.getInt64(kDecimal)));
    builder.CreateCondBr(numeric, decimals, other);

    builder.SetInsertPoint(decimals);
    llvm::Value* da = valueDecimal(a);
    llvm::Value* db = valueDecimal(b);
    llvm::Value* fraction;
    if (compare) {
        fraction = builder.CreateFCmp(row->decimalCompare, da, db, row->name);
    } else {
        llvm::Value* result = emitArithmetic(row->decimal, da, db, row->name);
        fraction = makeValue(kDecimal, builder.CreateBitCast(result, builder.getInt64Ty()));
    }
    results.emplace_back(fraction, builder.GetInsertBlock());
    builder.CreateBr(merge);

    builder.SetInsertPoint(other);
    llvm::Value* rest;
    if (compare) {
        rest = orderMeets(word, compareValues(a, b));
    } else if (word == "கூட்டு") {
        rest = join();
    } else {
        emitRuntimeCheck(builder.getTrue(), "வகை_பிழை", "வகை_சரி", kNotNumbers, "err_num", "err_num_msg");
        rest = makeValue(kInteger, builder.getInt64(0));
    }
    results.emplace_back(rest, builder.GetInsertBlock());
    builder.CreateBr(merge);

    builder.SetInsertPoint(merge);
    llvm::PHINode* result = builder.CreatePHI(results[0].first->getType(), 3, "val_res");
    for (const auto& [value, from] : results) result->addIncoming(value, from);
    (void)line;
    return result;
}
