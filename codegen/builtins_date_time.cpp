// Date and time builtins: the broken-down local time of now, and a date-time
// record written as a date, a time of day or both.

#include "codegen/builtin_registry.h"

namespace {

constexpr int64_t kTimeTextBytes = 64;

struct NameAndFormat {
    const char* name;
    const char* format;
};

const NameAndFormat TIME_FORMATS[] = {
    {"தேதி", "%d-%m-%Y"},
    {"நேரம்", "%H:%M:%S"},
    {"முழுவதும்", "%d-%m-%Y %H:%M:%S"},
};

const char* formatFor(const std::string& name) {
    for (const NameAndFormat& row : TIME_FORMATS)
        if (name == row.name) return row.format;
    return TIME_FORMATS[0].format;
}

// Literals that can never be the address of a date-time record.
bool isScalarLiteral(const Expression* e) {
    return dynamic_cast<const StringLiteral*>(e) || dynamic_cast<const NumberLiteral*>(e) ||
           dynamic_cast<const DoubleLiteral*>(e) || dynamic_cast<const BooleanLiteral*>(e) ||
           dynamic_cast<const CharLiteral*>(e);
}

}  // namespace

const BuiltinTable DATE_TIME_BUILTINS = {
    {"இப்போதுநேரம்", &LLVMGenerator::lowerCurrentTime},
    {"தேதி", &LLVMGenerator::lowerTimeText},
    {"நேரம்", &LLVMGenerator::lowerTimeText},
    {"முழுவதும்", &LLVMGenerator::lowerTimeText},
};

// localtime() keeps one record for the whole run: every reading returns the
// same address and overwrites what earlier readings show.
llvm::Value* LLVMGenerator::readClock() {
    llvm::Value* cell = builder.CreateCall(rt.malloc, {builder.getInt64(8)});
    builder.CreateCall(rt.time, {cell});
    return builder.CreateCall(rt.localtime, {cell});
}

llvm::Value* LLVMGenerator::lowerCurrentTime(const CallExpression&, const std::string&) { return readClock(); }

llvm::Value* LLVMGenerator::lowerTimeText(const CallExpression& call, const std::string& calledName) {
    llvm::Value* record;
    if (call.arguments.empty()) {
        record = readClock();
    } else {
        const Expression* argument = call.arguments[0].get();
        record = isScalarLiteral(argument) ? nullptr : visitExpression(argument);
        if (record && record->getType()->isIntegerTy(64)) record = builder.CreateIntToPtr(record, builder.getPtrTy());
        if (!record || !record->getType()->isPointerTy())
            பிழை("ஸெவோ-303", argument->line ? argument->line : call.line, "தேதி-நேர மதிப்பு எதிர்பார்க்கப்பட்டது");
    }
    llvm::Value* buffer = builder.CreateCall(rt.malloc, {builder.getInt64(kTimeTextBytes)});
    llvm::Value* format = builder.CreateGlobalString(formatFor(calledName), "time_fmt", 0, module.get());
    // A date-time variable that never received a value holds no record: it
    // writes as the empty text.
    builder.CreateStore(builder.getInt8(0), buffer);
    llvm::Function* function = builder.GetInsertBlock()->getParent();
    auto* write = llvm::BasicBlock::Create(context, "tm_write", function);
    auto* done = llvm::BasicBlock::Create(context, "tm_done", function);
    builder.CreateCondBr(builder.CreateIsNull(record), done, write);
    builder.SetInsertPoint(write);
    builder.CreateCall(rt.strftime, {buffer, builder.getInt64(kTimeTextBytes), format, record});
    builder.CreateBr(done);
    builder.SetInsertPoint(done);
    return buffer;
}
