// The standard runtime library functions that generated code calls, declared
// once per module from one table; later lowering finds them by name.

#include <vector>

#include "codegen/llvm_generator.h"

namespace {

// Turns a table of C signatures into LLVM declarations, then has the list and text helpers emitted
// on top of them. Each row names its types with a small enum because LLVM types belong to a
// context, which does not exist yet when the static table is built; the types are made when a
// generator sets up its module. Web builds leave out the rows marked native only, so code for the
// web must not look those names up.
enum class Ty { I32, I64, Double, Ptr, Void };

// One row of the table. The flags come last and default to false, so plain rows omit them; a
// native-only row has to spell out the variadic flag too, as "_setjmp" does with false, true.
struct RuntimeDeclaration {
    const char* name;
    Ty result;
    std::vector<Ty> params;
    // When set, params lists just the fixed arguments: printf has one, the format, and becomes i32
    // (ptr, ...).
    bool variadic = false;
    bool nativeOnly = false;  // not in web builds, whose runtime script could not supply it
};

// i64 stands for the C library's size, long, time and ssize types, i32 for int.
// Sleep takes 64-bit milliseconds: the native runtime defines it so.
const std::vector<RuntimeDeclaration> RUNTIME_DECLARATIONS = {
    {"printf", Ty::I32, {Ty::Ptr}, true},
    {"snprintf", Ty::I32, {Ty::Ptr, Ty::I64, Ty::Ptr}, true},
    {"puts", Ty::I32, {Ty::Ptr}},
    {"malloc", Ty::Ptr, {Ty::I64}},
    {"free", Ty::Void, {Ty::Ptr}},
    {"exit", Ty::Void, {Ty::I32}},
    {"rand", Ty::I32, {}},
    {"srand", Ty::Void, {Ty::I32}},
    {"sqrt", Ty::Double, {Ty::Double}},
    {"pow", Ty::Double, {Ty::Double, Ty::Double}},
    {"sin", Ty::Double, {Ty::Double}},
    {"cos", Ty::Double, {Ty::Double}},
    {"tan", Ty::Double, {Ty::Double}},
    {"log", Ty::Double, {Ty::Double}},
    {"ceil", Ty::Double, {Ty::Double}},
    {"floor", Ty::Double, {Ty::Double}},
    {"fabs", Ty::Double, {Ty::Double}},
    {"round", Ty::Double, {Ty::Double}},
    {"getenv", Ty::Ptr, {Ty::Ptr}},
    {"system", Ty::I32, {Ty::Ptr}},
    {"strlen", Ty::I64, {Ty::Ptr}},
    {"strcpy", Ty::Ptr, {Ty::Ptr, Ty::Ptr}},
    {"strcat", Ty::Ptr, {Ty::Ptr, Ty::Ptr}},
    {"strcmp", Ty::I32, {Ty::Ptr, Ty::Ptr}},
    {"toupper", Ty::I32, {Ty::I32}},
    {"tolower", Ty::I32, {Ty::I32}},
    {"atoll", Ty::I64, {Ty::Ptr}},
    {"strncpy", Ty::Ptr, {Ty::Ptr, Ty::Ptr, Ty::I64}},
    {"strstr", Ty::Ptr, {Ty::Ptr, Ty::Ptr}},
    {"read", Ty::I64, {Ty::I32, Ty::Ptr, Ty::I64}},
    {"fflush", Ty::I32, {Ty::Ptr}},
    {"atof", Ty::Double, {Ty::Ptr}},
    {"memcpy", Ty::Ptr, {Ty::Ptr, Ty::Ptr, Ty::I64}},
    {"fopen", Ty::Ptr, {Ty::Ptr, Ty::Ptr}},
    {"fclose", Ty::I32, {Ty::Ptr}},
    {"fputs", Ty::I32, {Ty::Ptr, Ty::Ptr}},
    {"fseek", Ty::I32, {Ty::Ptr, Ty::I64, Ty::I32}},
    {"ftell", Ty::I64, {Ty::Ptr}},
    {"fread", Ty::I64, {Ty::Ptr, Ty::I64, Ty::I64, Ty::Ptr}},
    {"fwrite", Ty::I64, {Ty::Ptr, Ty::I64, Ty::I64, Ty::Ptr}},
    {"remove", Ty::I32, {Ty::Ptr}},
    {"rename", Ty::I32, {Ty::Ptr, Ty::Ptr}},
    {"mkdir", Ty::I32, {Ty::Ptr, Ty::I32}},
    {"rmdir", Ty::I32, {Ty::Ptr}},
    {"getcwd", Ty::Ptr, {Ty::Ptr, Ty::I64}},
    {"time", Ty::I64, {Ty::Ptr}},
    {"localtime", Ty::Ptr, {Ty::Ptr}},
    {"strftime", Ty::I64, {Ty::Ptr, Ty::I64, Ty::Ptr, Ty::Ptr}},
    {"Sleep", Ty::Void, {Ty::I64}},
    // The run-time half of the value model (runtime/values/values.c).
    {"zelvo_decimal_text", Ty::Ptr, {Ty::Double}},
    {"zelvo_integer_text", Ty::Ptr, {Ty::I64}},
    {"zelvo_value_text", Ty::Ptr, {Ty::I64, Ty::I64}},
    {"zelvo_value_print", Ty::Void, {Ty::I64, Ty::I64}},
    {"zelvo_value_join", Ty::Ptr, {Ty::I64, Ty::I64, Ty::I64, Ty::I64}},
    {"zelvo_value_compare", Ty::I64, {Ty::I64, Ty::I64, Ty::I64, Ty::I64}},
    {"zelvo_list_sort", Ty::Ptr, {Ty::Ptr}},
    // Run-time errors caught across calls (runtime/native/error_handlers.c).
    {"_setjmp", Ty::I32, {Ty::Ptr}, false, true},
    {"zelvo_try_enter", Ty::Void, {Ty::Ptr}, false, true},
    {"zelvo_try_leave", Ty::Void, {Ty::Ptr}, false, true},
    {"zelvo_raise", Ty::Void, {Ty::Ptr}, false, true},
};

// Pointers are opaque in LLVM, so one pointer type in address space 0 serves for text, files and
// blocks alike.
llvm::Type* irType(Ty ty, llvm::LLVMContext& context) {
    switch (ty) {
        case Ty::I32: return llvm::Type::getInt32Ty(context);
        case Ty::I64: return llvm::Type::getInt64Ty(context);
        case Ty::Double: return llvm::Type::getDoubleTy(context);
        case Ty::Ptr: return llvm::PointerType::get(context, 0);
        case Ty::Void: return llvm::Type::getVoidTy(context);
    }
    // The cases above cover the whole enum; this keeps a return on the path after the switch.
    return llvm::Type::getInt64Ty(context);
}

}  // namespace

void LLVMGenerator::setupBuiltinFunctions() {
    for (const RuntimeDeclaration& declaration : RUNTIME_DECLARATIONS) {
        if (declaration.nativeOnly && webTarget) continue;
        std::vector<llvm::Type*> params;
        for (Ty param : declaration.params) params.push_back(irType(param, context));
        auto* type = llvm::FunctionType::get(irType(declaration.result, context), params,
                                             declaration.variadic);
        // A name already in the module is reused, not declared a second time. The signature must
        // match the C function's own, since nothing checks it when the program is linked.
        module->getOrInsertFunction(declaration.name, type);
    }
    // The same condition as the skip in the loop: on the web these two names were not declared,
    // and the lookups would give null.
    if (!webTarget) {
        // _setjmp returns again when an error jumps back to it. The attribute tells the optimiser
        // so; without it, values could be kept across the call as if it returned once.
        module->getFunction("_setjmp")->addFnAttr(llvm::Attribute::ReturnsTwice);
        // Lets LLVM drop whatever follows a raise, in line with the unreachable that
        // emitRuntimeCheck puts after it.
        module->getFunction("zelvo_raise")->addFnAttr(llvm::Attribute::NoReturn);
    }

    // Helper bodies find C functions by name, as the printers do with printf, so the whole table
    // has to be declared before they are emitted.
    emitListHelpers();
    emitTextHelpers();
}
