// Upper case, lower case, trim, and the Tamil name of a value's type. The
// text builtins build a new text byte by byte, so only single-byte letters
// change case; a call without a text gives an empty text.

#include <utility>

#include "codegen/builtin_registry.h"
#include "codegen/value_model.h"

const BuiltinTable TEXT_CASE_BUILTINS = {
    {"பெரியஎ", &LLVMGenerator::lowerUpperCase},
    {"சிறியஎ", &LLVMGenerator::lowerLowerCase},
    {"சுத்தம்", &LLVMGenerator::lowerTrim},
    {"என்னவகை", &LLVMGenerator::lowerTypeName},
};

namespace {

// A recorded kind, as the value model's kind; Auto and Reserved are none.
struct RecordedKind {
    VarType recorded;
    int64_t kind;
};

const RecordedKind RECORDED_KINDS[] = {
    {VarType::Integer, valuemodel::kInteger}, {VarType::Decimal, valuemodel::kDecimal},
    {VarType::Text, valuemodel::kText},       {VarType::Boolean, valuemodel::kBoolean},
    {VarType::DateTime, valuemodel::kDate},   {VarType::List, valuemodel::kList},
    {VarType::StructInstance, valuemodel::kStructure}, {VarType::Map, valuemodel::kMap},
};

const char* const kUnknownType = "தெரியாத_வகை";

// The runtime's name of a kind (runtime/values/), folded here when the kind
// is known.
const char* kindName(int64_t kind) {
    static const char* const names[] = ZV_KIND_NAMES;
    if (kind >= valuemodel::kStructure) return ZV_OBJECT_NAME;
    if (kind < 0 || kind >= static_cast<int64_t>(sizeof names / sizeof names[0])) return kUnknownType;
    return names[kind];
}

// Maps every byte of s through `convert` (toupper or tolower) into a new text.
llvm::Value* mapBytes(LLVMGenerator& g, llvm::Value* s, llvm::FunctionCallee convert, const std::string& prefix) {
    auto& b = g.builder;
    llvm::Type* i64 = b.getInt64Ty();
    llvm::Type* i8 = b.getInt8Ty();
    llvm::Function* function = b.GetInsertBlock()->getParent();
    llvm::Value* length = b.CreateCall(g.rt.strlen, {s});
    llvm::Value* buffer = b.CreateCall(g.rt.malloc, {b.CreateAdd(length, b.getInt64(1))});
    auto* loop = llvm::BasicBlock::Create(g.context, prefix + "_loop", function);
    auto* body = llvm::BasicBlock::Create(g.context, prefix + "_body", function);
    auto* done = llvm::BasicBlock::Create(g.context, prefix + "_done", function);
    llvm::AllocaInst* index = g.createEntryBlockAlloca(function, prefix + "_i", i64);
    b.CreateStore(b.getInt64(0), index);
    b.CreateBr(loop);

    b.SetInsertPoint(loop);
    llvm::Value* i = b.CreateLoad(i64, index);
    b.CreateCondBr(b.CreateICmpSLT(i, length), body, done);

    b.SetInsertPoint(body);
    llvm::Value* byte = b.CreateLoad(i8, b.CreateGEP(i8, s, i));
    llvm::Value* mapped = b.CreateCall(convert, {b.CreateZExt(byte, b.getInt32Ty())});
    b.CreateStore(b.CreateTrunc(mapped, i8), b.CreateGEP(i8, buffer, i));
    b.CreateStore(b.CreateAdd(i, b.getInt64(1)), index);
    b.CreateBr(loop);

    b.SetInsertPoint(done);
    b.CreateStore(b.getInt8(0), b.CreateGEP(i8, buffer, length));
    return buffer;
}

}  // namespace

llvm::Value* LLVMGenerator::lowerUpperCase(const CallExpression& call, const std::string&) {
    if (call.arguments.empty()) return builder.CreateGlobalString("", "empty_text", 0, module.get());
    return mapBytes(*this, textArgument(call, 0), rt.toupper, "up");
}

llvm::Value* LLVMGenerator::lowerLowerCase(const CallExpression& call, const std::string&) {
    if (call.arguments.empty()) return builder.CreateGlobalString("", "empty_text", 0, module.get());
    return mapBytes(*this, textArgument(call, 0), rt.tolower, "low");
}

// Bytes 1 to 32 (space and the control characters) are blank at either end;
// bytes of 128 and above never are.
llvm::Value* LLVMGenerator::lowerTrim(const CallExpression& call, const std::string&) {
    if (call.arguments.empty()) return builder.CreateGlobalString("", "empty_text", 0, module.get());
    llvm::Value* s = textArgument(call, 0);
    llvm::Type* i64 = builder.getInt64Ty();
    llvm::Type* i8 = builder.getInt8Ty();
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto block = [&](const char* name) { return llvm::BasicBlock::Create(context, name, function); };
    llvm::Value* length = builder.CreateCall(rt.strlen, {s});
    llvm::AllocaInst* startSlot = createEntryBlockAlloca(function, "trim_start", i64);
    llvm::AllocaInst* endSlot = createEntryBlockAlloca(function, "trim_end", i64);
    builder.CreateStore(builder.getInt64(0), startSlot);
    builder.CreateStore(length, endSlot);
    auto blankAt = [&](llvm::Value* at) {
        return builder.CreateICmpULE(builder.CreateLoad(i8, builder.CreateGEP(i8, s, at)), builder.getInt8(32));
    };

    llvm::BasicBlock* sLoop = block("s_loop");
    llvm::BasicBlock* sChk = block("s_chk");
    llvm::BasicBlock* sBody = block("s_body");
    llvm::BasicBlock* sDone = block("s_done");
    builder.CreateBr(sLoop);
    builder.SetInsertPoint(sLoop);
    llvm::Value* start = builder.CreateLoad(i64, startSlot);
    builder.CreateCondBr(builder.CreateICmpSLT(start, length), sChk, sDone);
    builder.SetInsertPoint(sChk);
    builder.CreateCondBr(blankAt(start), sBody, sDone);
    builder.SetInsertPoint(sBody);
    builder.CreateStore(builder.CreateAdd(start, builder.getInt64(1)), startSlot);
    builder.CreateBr(sLoop);

    builder.SetInsertPoint(sDone);
    llvm::BasicBlock* eLoop = block("e_loop");
    llvm::BasicBlock* eChk = block("e_chk");
    llvm::BasicBlock* eBody = block("e_body");
    llvm::BasicBlock* eDone = block("e_done");
    builder.CreateBr(eLoop);
    builder.SetInsertPoint(eLoop);
    llvm::Value* end = builder.CreateLoad(i64, endSlot);
    llvm::Value* from = builder.CreateLoad(i64, startSlot);
    builder.CreateCondBr(builder.CreateICmpSGT(end, from), eChk, eDone);
    builder.SetInsertPoint(eChk);
    llvm::Value* last = builder.CreateSub(end, builder.getInt64(1));
    builder.CreateCondBr(blankAt(last), eBody, eDone);
    builder.SetInsertPoint(eBody);
    builder.CreateStore(last, endSlot);
    builder.CreateBr(eLoop);

    builder.SetInsertPoint(eDone);
    llvm::Value* first = builder.CreateLoad(i64, startSlot);
    llvm::Value* n = builder.CreateSub(builder.CreateLoad(i64, endSlot), first);
    llvm::Value* size = builder.CreateAdd(n, builder.getInt64(1));
    llvm::Value* buffer = builder.CreateCall(rt.malloc, {size});
    builder.CreateCall(rt.strncpy, {buffer, builder.CreateGEP(i8, s, first), n});
    builder.CreateStore(builder.getInt8(0), builder.CreateGEP(i8, buffer, n));
    return buffer;
}

// Decided at compile time: a variable's recorded kind when it has one (the
// argument is then not evaluated), else the IR type of the value.
// The kind's name: from the recorded kind of a variable, else from the value,
// its pair's kind at run time.
llvm::Value* LLVMGenerator::lowerTypeName(const CallExpression& call, const std::string&) {
    auto named = [&](const char* text) { return builder.CreateGlobalString(text, "type_name", 0, module.get()); };
    if (call.arguments.empty()) return named(kUnknownType);
    const Expression* argument = call.arguments[0].get();
    if (auto* access = dynamic_cast<const VariableAccess*>(argument)) {
        auto recorded = variableTypes.find(access->name);
        if (recorded != variableTypes.end())
            for (const RecordedKind& row : RECORDED_KINDS)
                if (row.recorded == recorded->second) return named(kindName(row.kind));
    }
    llvm::Value* value = visitExpression(argument);
    if (!value) return named(kUnknownType);
    if (isValue(value)) return builder.CreateCall(rt.kindName, {kindOf(value)}, "type_name");
    llvm::Type* type = value->getType();
    if (type->isFloatingPointTy()) return named(kindName(valuemodel::kDecimal));
    if (type->isIntegerTy(1)) return named(kindName(valuemodel::kBoolean));
    if (type->isIntegerTy()) return named(kindName(valuemodel::kInteger));
    return named(kindName(pointerKindOf(value, argument)));
}
