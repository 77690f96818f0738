// Services of the browser: arithmetic written as text, the clipboard, local
// storage and a value read out of a JSON text by its path. They exist only
// in web applications.

#include "codegen/builtin_registry.h"

// Lowers calls to browser services into calls of runtime functions, several names sharing one
// method. Each method passes the called name to requireWebBuiltin before emitting anything and
// uses it for nothing else, so aliases lower alike. Arguments are then evaluated, turned into
// texts by browserTextOf and handed to the runtime function. Too few arguments are no error here:
// the method returns a constant and emits no runtime call.
const BuiltinTable BROWSER_BUILTINS = {
    {"கணித_மதிப்பீடு", &LLVMGenerator::lowerEvalMath},
    {"கணி", &LLVMGenerator::lowerEvalMath},
    {"eval", &LLVMGenerator::lowerEvalMath},
    {"நகலெடு", &LLVMGenerator::lowerCopyText},
    {"நகல்", &LLVMGenerator::lowerCopyText},
    {"copy", &LLVMGenerator::lowerCopyText},
    {"உள்ளூர்_சேமி", &LLVMGenerator::lowerStorageSet},
    {"சேமி_உள்ளூர்", &LLVMGenerator::lowerStorageSet},
    {"local_storage_set", &LLVMGenerator::lowerStorageSet},
    {"நினைவகம்_சேமி", &LLVMGenerator::lowerStorageSet},
    {"உள்ளூர்_படி", &LLVMGenerator::lowerStorageGet},
    {"படி_உள்ளூர்", &LLVMGenerator::lowerStorageGet},
    {"local_storage_get", &LLVMGenerator::lowerStorageGet},
    {"நினைவகம்_எடு", &LLVMGenerator::lowerStorageGet},
    {"நினைவகம்_படி", &LLVMGenerator::lowerStorageGet},
    {"உள்ளூர்_நீக்கு", &LLVMGenerator::lowerStorageRemove},
    {"நீக்கு_உள்ளூர்", &LLVMGenerator::lowerStorageRemove},
    {"local_storage_remove", &LLVMGenerator::lowerStorageRemove},
    {"நினைவகம்_நீக்கு", &LLVMGenerator::lowerStorageRemove},
    {"உள்ளூர்_உள்ளதா", &LLVMGenerator::lowerStorageHas},
    {"local_storage_has", &LLVMGenerator::lowerStorageHas},
    {"நினைவகம்_உள்ளதா", &LLVMGenerator::lowerStorageHas},
    {"உள்ளூர்_அழி", &LLVMGenerator::lowerStorageClear},
    {"local_storage_clear", &LLVMGenerator::lowerStorageClear},
    {"நினைவகம்_அழி", &LLVMGenerator::lowerStorageClear},
    {"பிரித்தெடு", &LLVMGenerator::lowerJsonGet},
    {"ஜேசன்_மதிப்பு", &LLVMGenerator::lowerJsonGet},
    {"json_get", &LLVMGenerator::lowerJsonGet},
};

namespace {

// Each text of the call, evaluated in order; null when one yields no value.
std::vector<llvm::Value*> textArguments(LLVMGenerator& generator, const CallExpression& call, std::size_t count) {
    // Needs at least count arguments in the call, which callers check first. A null keeps its
    // place in the result, so texts[i] still belongs to argument i, and the arguments after it are
    // evaluated all the same.
    std::vector<llvm::Value*> texts;
    for (std::size_t i = 0; i < count; ++i) {
        llvm::Value* value = generator.visitExpression(call.arguments[i].get());
        texts.push_back(value ? generator.browserTextOf(value) : nullptr);
    }
    return texts;
}

// Null here means that an expression gave no value while code was being generated; it says nothing
// about a null pointer at run time. Callers test it before building the runtime call, which needs
// a real operand in each place.
bool allGiven(const std::vector<llvm::Value*>& values) {
    for (llvm::Value* value : values)
        if (!value) return false;
    return true;
}

}  // namespace

llvm::Value* LLVMGenerator::lowerEvalMath(const CallExpression& call, const std::string& name) {
    requireWebBuiltin(call.line, name);
    // The result is the text "0", not the number.
    if (call.arguments.empty()) return builder.CreateGlobalString("0", "eval_zero", 0, module.get());
    llvm::Value* expression = browserTextOf(visitExpression(call.arguments[0].get()));
    return builder.CreateCall(webRuntime("zelvo_ui_eval_math"), {expression}, "eval_res");
}

llvm::Value* LLVMGenerator::lowerCopyText(const CallExpression& call, const std::string& name) {
    requireWebBuiltin(call.line, name);
    if (call.arguments.empty()) return builder.getInt32(0);
    llvm::Value* text = browserTextOf(visitExpression(call.arguments[0].get()));
    builder.CreateCall(webRuntime("zelvo_ui_copy_to_clipboard"), {text});
    // The 1 is a constant: it says that a copy was requested, while whatever the runtime reports
    // is not looked at. Storing, removing and clearing answer the same way.
    return builder.getInt32(1);
}

llvm::Value* LLVMGenerator::lowerStorageSet(const CallExpression& call, const std::string& name) {
    requireWebBuiltin(call.line, name);
    // With one argument the result is 0 and that argument is not even evaluated. With two, of
    // which one gives no value, the code of both is already emitted and only the store is left
    // out.
    if (call.arguments.size() < 2) return builder.getInt32(0);
    std::vector<llvm::Value*> texts = textArguments(*this, call, 2);
    if (!allGiven(texts)) return builder.getInt32(0);
    builder.CreateCall(webRuntime("zelvo_ui_local_storage_set"), texts);
    return builder.getInt32(1);
}

llvm::Value* LLVMGenerator::lowerStorageGet(const CallExpression& call, const std::string& name) {
    requireWebBuiltin(call.line, name);
    auto empty = [&](const char* valueName) { return builder.CreateGlobalString("", valueName, 0, module.get()); };
    if (call.arguments.empty()) return empty("empty_storage");
    std::vector<llvm::Value*> key = textArguments(*this, call, 1);
    if (!key[0]) return empty("empty_storage");
    // The fallback is evaluated after the key and before the runtime call, so its side effects
    // happen whether or not the key is stored. Without a second argument it is the empty text.
    llvm::Value* fallback =
        call.arguments.size() >= 2 ? browserTextOf(visitExpression(call.arguments[1].get())) : empty("def_empty");
    return builder.CreateCall(webRuntime("zelvo_ui_local_storage_get"), {key[0], fallback}, "storage_val");
}

llvm::Value* LLVMGenerator::lowerStorageRemove(const CallExpression& call, const std::string& name) {
    requireWebBuiltin(call.line, name);
    if (call.arguments.empty()) return builder.getInt32(0);
    std::vector<llvm::Value*> key = textArguments(*this, call, 1);
    if (!key[0]) return builder.getInt32(0);
    builder.CreateCall(webRuntime("zelvo_ui_local_storage_remove"), key);
    return builder.getInt32(1);
}

llvm::Value* LLVMGenerator::lowerStorageHas(const CallExpression& call, const std::string& name) {
    requireWebBuiltin(call.line, name);
    if (call.arguments.empty()) return builder.getInt32(0);
    std::vector<llvm::Value*> key = textArguments(*this, call, 1);
    if (!key[0]) return builder.getInt32(0);
    // Unlike the constant 1 of the storing methods, this answer comes from the runtime while the
    // program runs.
    return builder.CreateCall(webRuntime("zelvo_ui_local_storage_has"), key, "storage_has");
}

// Arguments, if any, are not evaluated.
llvm::Value* LLVMGenerator::lowerStorageClear(const CallExpression& call, const std::string& name) {
    requireWebBuiltin(call.line, name);
    builder.CreateCall(webRuntime("zelvo_ui_local_storage_clear"), {});
    return builder.getInt32(1);
}

llvm::Value* LLVMGenerator::lowerJsonGet(const CallExpression& call, const std::string& name) {
    requireWebBuiltin(call.line, name);
    // A lambda, so that the empty text is added to the module only on the paths that return it.
    auto empty = [&] { return builder.CreateGlobalString("", "json_empty", 0, module.get()); };
    if (call.arguments.size() < 2) return empty();
    std::vector<llvm::Value*> texts = textArguments(*this, call, 2);
    if (!allGiven(texts)) return empty();
    // Both texts go over in the order they were written, since the runtime function takes them by
    // position; further arguments are not evaluated.
    return builder.CreateCall(webRuntime("zelvo_json_get"), texts, "json_extracted");
}
