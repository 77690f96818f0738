// Maths and random builtins: library functions that yield decimals, rounding
// to integers, minimum and maximum over integers or decimals, and a random
// integer from the C library's rand().

#include <cstdint>

#include <llvm/IR/Intrinsics.h>

#include "codegen/builtin_registry.h"
#include "codegen/value_model.h"

namespace {

// Generates the code for the number builtins. MATH_BUILTINS picks the handler for a name, and
// where one handler serves several C functions it looks the name up again in the small tables
// here, so both places must agree. Arguments are either fetched as numbers of a fixed sort, or
// visited as they are and sorted by type: values that carry their kind take a path of their own,
// plain numbers another, and the rest is error 303. Choices between two results are made with
// selects, without branches, so both sides are computed and must have the same type.
struct NameAndFunction {
    const char* name;
    const char* function;
};

// Builtins that hand their one decimal argument to a C library function.
const NameAndFunction DECIMAL_FUNCTIONS[] = {
    {"வர்க்கமூலம்", "sqrt"}, {"சைன்", "sin"}, {"காஸ்", "cos"}, {"டேன்", "tan"}, {"மடக்கு", "log"},
};

// Builtins that round a decimal to an integer through a C library function.
const NameAndFunction ROUNDING_FUNCTIONS[] = {
    {"முழுமை", "round"},   {"முழுமையாக்கு", "round"}, {"மேல்எண்", "ceil"},
    {"மேல்முழுமை", "ceil"}, {"கீழ்எண்", "floor"},      {"கீழ்முழுமை", "floor"},
};

template <std::size_t N>
const char* functionFor(const NameAndFunction (&table)[N], const std::string& name) {
    // N is taken from the array itself, so a table can grow without a count to keep in step.
    for (const NameAndFunction& row : table)
        if (name == row.name) return row.function;
    // The handlers use the result without testing it, so a name sent to lowerMathFunction or
    // lowerRounding needs a row in the matching table.
    return nullptr;
}

// A name that is not listed here counts as a maximum, so a new name for the minimum must be added
// here as well as in MATH_BUILTINS.
bool isMinimum(const std::string& name) { return name == "குறைந்தபட்சம்" || name == "குறைந்தது"; }

}  // namespace

const BuiltinTable MATH_BUILTINS = {
    {"வர்க்கமூலம்", &LLVMGenerator::lowerMathFunction},
    {"அடுக்கு", &LLVMGenerator::lowerPower},
    {"தனிமதிப்பு", &LLVMGenerator::lowerAbsolute},
    {"சைன்", &LLVMGenerator::lowerMathFunction},
    {"காஸ்", &LLVMGenerator::lowerMathFunction},
    {"டேன்", &LLVMGenerator::lowerMathFunction},
    {"மடக்கு", &LLVMGenerator::lowerMathFunction},
    {"முழுமை", &LLVMGenerator::lowerRounding},
    {"முழுமையாக்கு", &LLVMGenerator::lowerRounding},
    {"மேல்எண்", &LLVMGenerator::lowerRounding},
    {"மேல்முழுமை", &LLVMGenerator::lowerRounding},
    {"கீழ்எண்", &LLVMGenerator::lowerRounding},
    {"கீழ்முழுமை", &LLVMGenerator::lowerRounding},
    {"குறைந்தபட்சம்", &LLVMGenerator::lowerMinMax},
    {"குறைந்தது", &LLVMGenerator::lowerMinMax},
    {"அதிகபட்சம்", &LLVMGenerator::lowerMinMax},
    {"கூடியது", &LLVMGenerator::lowerMinMax},
    {"சீரற்ற_எண்", &LLVMGenerator::lowerRandom},
    {"வாய்ப்பு_எண்", &LLVMGenerator::lowerRandom},
    {"அதிர்ஷ்ட_எண்", &LLVMGenerator::lowerRandom},
};

// The C functions set the meaning: angles are in radians, the logarithm is the natural one, and
// the root of a negative number is NaN.
llvm::Value* LLVMGenerator::lowerMathFunction(const CallExpression& call, const std::string& calledName) {
    requireArguments(call, calledName, 1);
    llvm::Value* x = decimalArgument(call, 0);
    return builder.CreateCall(module->getFunction(functionFor(DECIMAL_FUNCTIONS, calledName)), {x});
}

llvm::Value* LLVMGenerator::lowerPower(const CallExpression& call, const std::string& calledName) {
    requireArguments(call, calledName, 2);
    llvm::Value* base = decimalArgument(call, 0);
    llvm::Value* exponent = decimalArgument(call, 1);
    return builder.CreateCall(rt.pow, {base, exponent});
}

llvm::Value* LLVMGenerator::lowerAbsolute(const CallExpression& call, const std::string& calledName) {
    requireArguments(call, calledName, 1);
    llvm::Value* given = visitExpression(call.arguments[0].get());
    if (given && isValue(given)) {
        // A value that carries its kind keeps it: a decimal loses its sign bit.
        llvm::Value* payload = valueNumber(given, false);
        // The raw word is needed beside the number, because for a decimal it holds the bit pattern
        // of a double.
        llvm::Value* bits = payloadOf(given);
        llvm::Value* decimal = builder.CreateICmpEQ(kindOf(given), builder.getInt64(valuemodel::kDecimal));
        // This result counts only if the kind is not decimal: -7 is below 0 and becomes 7, while 7
        // stays.
        llvm::Value* whole = builder.CreateSelect(builder.CreateICmpSLT(payload, builder.getInt64(0)),
                                                  builder.CreateNeg(payload), payload);
        // INT64_MAX has every bit set except the top one, where a double keeps its sign, so the
        // mask turns -2.5 into 2.5 and leaves the other bits alone.
        llvm::Value* unsigned_ = builder.CreateAnd(bits, builder.getInt64(INT64_MAX));
        // A value of any kind but decimal comes out marked as an integer.
        llvm::Value* kind = builder.CreateSelect(decimal, builder.getInt64(valuemodel::kDecimal),
                                                 builder.getInt64(valuemodel::kInteger));
        return makeValue(kind, builder.CreateSelect(decimal, unsigned_, whole));
    }
    // A missing value or a plain address is refused while compiling.
    if (!given || !(given->getType()->isIntegerTy() || given->getType()->isFloatingPointTy()))
        பிழை("ஸெவோ-303", call.arguments[0]->line ? call.arguments[0]->line : call.line, "எண் எதிர்பார்க்கப்பட்டது");
    llvm::Value* x = given;
    // The value is brought to a double first, since that is what fabs takes.
    if (x->getType()->isFloatingPointTy()) return builder.CreateCall(rt.fabs, {decimalOf(x)});
    x = builder.CreateSExtOrTrunc(x, builder.getInt64Ty());
    llvm::Value* negative = builder.CreateICmpSLT(x, builder.getInt64(0));
    return builder.CreateSelect(negative, builder.CreateNeg(x), x);
}

// An integer is already whole and stays as it is.
llvm::Value* LLVMGenerator::lowerRounding(const CallExpression& call, const std::string& calledName) {
    if (call.arguments.empty()) return builder.getInt64(0);
    llvm::Value* x = numericArgument(call, 0);
    // Skipping the detour through a double keeps large integers exact; above 2^53 a double can no
    // longer hold each one.
    if (!x->getType()->isFloatingPointTy()) return builder.CreateSExtOrTrunc(x, builder.getInt64Ty());
    // For -2.5, round gives -3 because halves go away from zero, ceil gives -2 and floor gives -3.
    llvm::Value* rounded = builder.CreateCall(module->getFunction(functionFor(ROUNDING_FUNCTIONS, calledName)),
                                              {decimalOf(x)});
    // The saturating form stays defined for results outside 64 bits: they become the nearest
    // limit, and NaN becomes 0.
    return builder.CreateIntrinsic(llvm::Intrinsic::fptosi_sat, {builder.getInt64Ty(), builder.getDoubleTy()},
                                   {rounded});
}

// Ties give the second argument.
llvm::Value* LLVMGenerator::lowerMinMax(const CallExpression& call, const std::string& calledName) {
    if (call.arguments.empty()) return builder.getInt64(0);
    // A single argument is its own minimum and maximum, and is passed on without a check of its
    // type.
    if (call.arguments.size() == 1) return visitExpression(call.arguments[0].get());
    bool minimum = isMinimum(calledName);
    llvm::Value* first = visitExpression(call.arguments[0].get());
    llvm::Value* second = visitExpression(call.arguments[1].get());
    // One value that carries its kind is enough to come here; the other is converted too, so that
    // the select has two operands of one type.
    if (first && second && (isValue(first) || isValue(second))) {
        // Values that carry their kind: the smaller (or larger) one as it is.
        llvm::Value* x = toValue(first, call.arguments[0].get());
        llvm::Value* y = toValue(second, call.arguments[1].get());
        llvm::Value* wins = emitValueOperation(minimum ? "சிறிது" : "பெரிது", x, y, nullptr, nullptr, call.line);
        return builder.CreateSelect(wins, x, y);
    }
    // Checks that the operand is a plain number and, if not, reports the error at the argument's
    // own line when it has one.
    auto number = [&](llvm::Value* v, std::size_t index) {
        const Expression* argument = call.arguments[index].get();
        if (!v || !(v->getType()->isIntegerTy() || v->getType()->isFloatingPointTy()))
            பிழை("ஸெவோ-303", argument->line ? argument->line : call.line, "எண் எதிர்பார்க்கப்பட்டது");
        return v;
    };
    llvm::Value* a = number(first, 0);
    llvm::Value* b = number(second, 1);
    llvm::Value* firstWins;
    // One decimal makes both decimal, the result included: the minimum of 2 and 2.5 is 2.0.
    if (a->getType()->isFloatingPointTy() || b->getType()->isFloatingPointTy()) {
        a = decimalOf(a);
        b = decimalOf(b);
        // These ordered comparisons are false if either side is NaN, so the second argument is
        // then the result.
        firstWins = minimum ? builder.CreateFCmpOLT(a, b) : builder.CreateFCmpOGT(a, b);
    } else {
        a = builder.CreateSExtOrTrunc(a, builder.getInt64Ty());
        b = builder.CreateSExtOrTrunc(b, builder.getInt64Ty());
        firstWins = minimum ? builder.CreateICmpSLT(a, b) : builder.CreateICmpSGT(a, b);
    }
    return builder.CreateSelect(firstWins, a, b);
}

// Without arguments 0 to 100; with n, 0 to n - 1; with a and b, a to b. A
// range that is empty or reversed collapses to its first value.
llvm::Value* LLVMGenerator::lowerRandom(const CallExpression& call, const std::string&) {
    // rand() never returns a negative number, so the widened value is at least 0 and so are the
    // remainders taken from it.
    llvm::Value* r = builder.CreateZExt(builder.CreateCall(rt.rand), builder.getInt64Ty());
    // A remainder by 0 is undefined, so a count of 0 or less becomes 1, and any number modulo 1 is
    // 0.
    auto positiveOrOne = [&](llvm::Value* n) {
        return builder.CreateSelect(builder.CreateICmpSGT(n, builder.getInt64(0)), n, builder.getInt64(1));
    };
    // The divisor is one more than the highest result, which lets 100 itself come up.
    if (call.arguments.empty()) return builder.CreateSRem(r, builder.getInt64(101));
    if (call.arguments.size() == 1) return builder.CreateSRem(r, positiveOrOne(integerArgument(call, 0)));
    llvm::Value* low = integerArgument(call, 0);
    llvm::Value* high = integerArgument(call, 1);
    // Both ends count, hence the added 1: from 5 to 10 the span is 6, the remainder runs from 0 to
    // 5 and the result from 5 to 10. From 5 to 3 the span is -1, which is replaced by 1, and the
    // result is 5.
    llvm::Value* span = builder.CreateAdd(builder.CreateSub(high, low), builder.getInt64(1));
    return builder.CreateAdd(builder.CreateSRem(r, positiveOrOne(span)), low);
}
