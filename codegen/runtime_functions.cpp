// The functions outside the module that generated code calls, declared once
// per module from one table and handed to lowering as typed members.

#include "codegen/runtime_functions.h"

#include <vector>

#include "codegen/list_blocks.h"
#include "codegen/llvm_generator.h"
#include "codegen/target.h"

namespace {

// Rows of a table become external declarations in an LLVM module, and each resulting callee is
// stored in a member of RuntimeFunctions. The letters of a row pass through signatureType, which
// asks letterType for each one, and declare then looks up or inserts the symbol under that type. A
// second table is applied only when the target has the native runtime, so its members stay null
// elsewhere. setupBuiltinFunctions runs this for the generator's module before the list helpers
// are emitted.
struct RuntimeFunction {
    // The symbol the linker resolves, which need not match the member: "Sleep" fills sleep, and
    // "__tamil_atoll" fills textToInteger.
    const char* name;
    // A pointer to member, so the constant table needs no instance and one loop can fill any
    // RuntimeFunctions object.
    llvm::FunctionCallee RuntimeFunctions::* member;
    // Kept as text because LLVM types belong to a context, which exists only once declare has a
    // module.
    const char* signature;
};

using R = RuntimeFunctions;

// A new function needs both a member and a row here; a member without a row keeps a null callee. A
// language value takes two letters, its kind and its payload, so "pllll" for valueJoin is two
// values in and a pointer out.
const RuntimeFunction RUNTIME_FUNCTIONS[] = {
    {"printf", &R::printf, "ip."},
    {"snprintf", &R::snprintf, "iplp."},
    {"puts", &R::puts, "ip"},
    {"malloc", &R::malloc, "pl"},
    {"free", &R::free, "vp"},
    {"exit", &R::exit, "vi"},
    {"rand", &R::rand, "i"},
    {"srand", &R::srand, "vi"},
    {"sqrt", &R::sqrt, "dd"},
    {"pow", &R::pow, "ddd"},
    {"sin", &R::sin, "dd"},
    {"cos", &R::cos, "dd"},
    {"tan", &R::tan, "dd"},
    {"log", &R::log, "dd"},
    {"ceil", &R::ceil, "dd"},
    {"floor", &R::floor, "dd"},
    {"fabs", &R::fabs, "dd"},
    {"round", &R::round, "dd"},
    {"getenv", &R::getenv, "pp"},
    {"system", &R::system, "ip"},
    {"strlen", &R::strlen, "lp"},
    {"strcpy", &R::strcpy, "ppp"},
    {"strcat", &R::strcat, "ppp"},
    {"strcmp", &R::strcmp, "ipp"},
    {"toupper", &R::toupper, "ii"},
    {"tolower", &R::tolower, "ii"},
    {"atoll", &R::atoll, "lp"},
    {"strncpy", &R::strncpy, "pppl"},
    {"strstr", &R::strstr, "ppp"},
    {"read", &R::read, "lipl"},
    {"fflush", &R::fflush, "ip"},
    {"atof", &R::atof, "dp"},
    {"memcpy", &R::memcpy, "pppl"},
    {"fopen", &R::fopen, "ppp"},
    {"fclose", &R::fclose, "ip"},
    {"fputs", &R::fputs, "ipp"},
    {"fseek", &R::fseek, "ipli"},
    {"ftell", &R::ftell, "lp"},
    {"fread", &R::fread, "lpllp"},
    {"fwrite", &R::fwrite, "lpllp"},
    {"remove", &R::remove, "ip"},
    {"rename", &R::rename, "ipp"},
    {"mkdir", &R::mkdir, "ipi"},
    {"rmdir", &R::rmdir, "ip"},
    {"getcwd", &R::getcwd, "ppl"},
    {"time", &R::time, "lp"},
    {"localtime", &R::localtime, "pp"},
    {"strftime", &R::strftime, "lplpp"},
    {"Sleep", &R::sleep, "vl"},
    // runtime/values/values.c
    {"zelvo_decimal_text", &R::decimalText, "pd"},
    {"zelvo_integer_text", &R::integerText, "pl"},
    {"zelvo_value_text", &R::valueText, "pll"},
    {"zelvo_value_print", &R::valuePrint, "vll"},
    {"zelvo_value_join", &R::valueJoin, "pllll"},
    {"zelvo_value_compare", &R::valueCompare, "lllll"},
    {"zelvo_kind_name", &R::kindName, "pl"},
    {"zelvo_text_join", &R::textJoin, "ppp"},
    {"zelvo_text_length", &R::textLength, "lp"},
    {"zelvo_text_find", &R::textFind, "lpp"},
    {"zelvo_text_part", &R::textPart, "ppll"},
    {"zelvo_list_sort", &R::listSort, "pp"},
    // runtime/values/list_storage.c
    {"zelvo_list_to_pairs", &R::listToPairs, "vp"},
    {"zelvo_list_push", &R::listPush, "vpll"},
    {"zelvo_list_reverse", &R::listReverse, "pp"},
    {"zelvo_list_concat", &R::listConcat, "ppp"},
    {"zelvo_list_pop", &R::listPop, "vpp"},
    {"zelvo_list_remove_at", &R::listRemoveAt, "vpl"},
    // Under the interface names of the internal helpers, which programs may call too.
    {listblocks::kBlockAlloc, &R::blockAlloc, "plll"},
    {listblocks::kBlockReserve, &R::blockReserve, "ppl"},
    // runtime/values/text_pieces.c
    {"__tamil_atoll", &R::textToInteger, "lp"},
    {"__tamil_atof", &R::textToDecimal, "dp"},
    {"__tamil_str_replace", &R::textReplace, "pppp"},
    {"__tamil_str_split", &R::textSplit, "ppp"},
    {listblocks::kSplitFresh, &R::textSplitFresh, "ppp"},
};

// The web link could not supply these.
const RuntimeFunction NATIVE_RUNTIME_FUNCTIONS[] = {
    {"_setjmp", &R::setjmp, "ip"},
    {"zelvo_try_enter", &R::tryEnter, "vp"},
    {"zelvo_try_leave", &R::tryLeave, "vp"},
    {"zelvo_raise", &R::raise, "vp"},
};

}  // namespace

static llvm::Type* letterType(char letter, llvm::LLVMContext& context) {
    switch (letter) {
        case 'f': return llvm::Type::getFloatTy(context);
        case 'd': return llvm::Type::getDoubleTy(context);
        case 'i': return llvm::Type::getInt32Ty(context);
        case 'l': return llvm::Type::getInt64Ty(context);
        case 'p': return llvm::PointerType::get(context, 0);
        // 'v' lands here, and so does any letter not listed above. Void is valid only as a result,
        // so a mistyped parameter letter yields an invalid function type.
        default: return llvm::Type::getVoidTy(context);
    }
}

// The signature must hold at least its result letter, since reading of parameters starts at the
// second character.
llvm::FunctionType* signatureType(const char* signature, llvm::LLVMContext& context) {
    std::vector<llvm::Type*> params;
    bool variadic = false;
    for (const char* letter = signature + 1; *letter; ++letter) {
        if (*letter == '.')
            variadic = true;
        else
            params.push_back(letterType(*letter, context));
    }
    // "iplp." gives i32 (ptr, i64, ptr, ...), and "i" alone gives i32 with no parameters.
    return llvm::FunctionType::get(letterType(signature[0], context), params, variadic);
}

// Types are built in the module's own context, as LLVM does not allow mixing contexts. A symbol
// already in the module is reused rather than declared twice.
void RuntimeFunctions::declare(llvm::Module& module, const Target& target) {
    llvm::LLVMContext& context = module.getContext();
    for (const RuntimeFunction& row : RUNTIME_FUNCTIONS)
        this->*row.member = module.getOrInsertFunction(row.name, signatureType(row.signature, context));
    // Outside the table because the symbol's name varies by target, while its type, a pointer from
    // an i64, does not.
    allocate = module.getOrInsertFunction(target.allocator, signatureType("pl", context));
    // Past this point setjmp, tryEnter, tryLeave and raise would be filled; without the native
    // runtime they remain null, so lowering must not call them.
    if (!target.nativeRuntime) return;
    for (const RuntimeFunction& row : NATIVE_RUNTIME_FUNCTIONS)
        this->*row.member = module.getOrInsertFunction(row.name, signatureType(row.signature, context));
    // Control can come back from this call a second time. Without the attribute the optimiser
    // could assume one return and reuse registers or stack slots still needed after the jump.
    llvm::cast<llvm::Function>(setjmp.getCallee())->addFnAttr(llvm::Attribute::ReturnsTwice);
    // Lets the optimiser treat whatever follows a raise as unreachable.
    llvm::cast<llvm::Function>(raise.getCallee())->addFnAttr(llvm::Attribute::NoReturn);
}

void LLVMGenerator::setupBuiltinFunctions() {
    // Comes first so that the callees in rt are set by the time helper code is emitted.
    rt.declare(*module, *target);
    emitListHelpers();
}
