// Builtins that drive the web page: scrolling to an anchor, opening a link,
// and the named states (whole numbers and texts) that widgets read every
// frame. They exist only in web applications.

#include <cstdlib>

#include "codegen/builtin_registry.h"

const BuiltinTable NAVIGATION_BUILTINS = {
    {"navigate", &LLVMGenerator::lowerScrollTo},
    {"செல்க", &LLVMGenerator::lowerScrollTo},
    {"ஸ்க்ரோல்", &LLVMGenerator::lowerScrollTo},
    {"வலைப்பக்கம்_திற", &LLVMGenerator::lowerOpenLink},
    {"இணையப்பக்கம்_திற", &LLVMGenerator::lowerOpenLink},
};

// Toggle comes before the text replace of a later family: "மாற்று" toggles.
const BuiltinTable STATE_BUILTINS = {
    {"இணைப்பு_திற", &LLVMGenerator::lowerOpenLink},
    {"வலை_திற", &LLVMGenerator::lowerOpenLink},
    {"open_url", &LLVMGenerator::lowerOpenLink},
    {"launch_url", &LLVMGenerator::lowerOpenLink},
    {"நிலை_மாற்று", &LLVMGenerator::lowerToggleState},
    {"மாற்று", &LLVMGenerator::lowerToggleState},
    {"காட்சி_மாற்று", &LLVMGenerator::lowerToggleState},
    {"toggle", &LLVMGenerator::lowerToggleState},
    {"திரையில்_காட்டு", &LLVMGenerator::lowerSetState},
    {"நிலை_அமை", &LLVMGenerator::lowerSetState},
    {"காட்சி_அமை", &LLVMGenerator::lowerSetState},
    {"set_state", &LLVMGenerator::lowerSetState},
    {"நிலை_பெறு", &LLVMGenerator::lowerGetState},
    {"காட்சி_பெறு", &LLVMGenerator::lowerGetState},
    {"get_state", &LLVMGenerator::lowerGetState},
    {"திரையில்_உள்ளது", &LLVMGenerator::lowerGetStateText},
    {"நிலை_பெறு_சரம்", &LLVMGenerator::lowerGetStateText},
    {"get_state_str", &LLVMGenerator::lowerGetStateText},
};

namespace {

const char* const LINK_NAMES[] = {"url", "பாதை", "முகவரி", "இணைப்பு", "இணைய_முகவரி"};
const char* const NEW_TAB_NAMES[] = {"புதிய_தத்தல்", "தத்தல்", "new_tab", "tab"};

template <std::size_t N>
bool isOneOf(const std::string& name, const char* const (&names)[N]) {
    for (const char* candidate : names)
        if (name == candidate) return true;
    return false;
}

int literalInteger(const NumberLiteral& number) { return static_cast<int>(std::strtoll(number.value.c_str(), nullptr, 10)); }

// The new-tab flag as written: a truth literal or a number; anything else
// leaves the flag as it was and is never evaluated.
void readNewTabFlag(const Expression* flag, int& newTab) {
    if (auto* truth = dynamic_cast<const BooleanLiteral*>(flag))
        newTab = truth->value == "மெய்" || truth->value == "true";
    else if (auto* number = dynamic_cast<const NumberLiteral*>(flag))
        newTab = literalInteger(*number) != 0;
}

}  // namespace

void LLVMGenerator::requireWebBuiltin(int line, const std::string& calledName) {
    if (!target->browser)
        பிழை("ஸெவோ-332", line,
            "'" + calledName + "' வலைதளச் செயலிக்குள் மட்டுமே கிடைக்கும்.");
}

// The text a browser builtin passes on. A word that may hold a text's
// address is read through the probe, so that a number is never taken for
// an address; decimals and truth values are written out.
llvm::Value* LLVMGenerator::browserTextOf(llvm::Value* value) { return textOfValue(value); }

namespace {

// The name of a state: a text, or a word that may hold one. A number
// literal, a decimal or a truth value names no state.
llvm::Value* stateNameOf(LLVMGenerator& generator, const Expression* argument, llvm::Value* value) {
    if (!value) return nullptr;
    if (value->getType()->isPointerTy()) return value;
    if (value->getType()->isIntegerTy(64) && !dynamic_cast<const NumberLiteral*>(argument))
        return generator.browserTextOf(value);
    return nullptr;
}

}  // namespace

llvm::Value* LLVMGenerator::lowerScrollTo(const CallExpression& call, const std::string& name) {
    requireWebBuiltin(call.line, name);
    if (call.arguments.empty()) return builder.getInt32(0);
    if (llvm::Value* anchor = visitExpression(call.arguments[0].get()))
        builder.CreateCall(webRuntime("zelvo_scroll_to_anchor"), {browserTextOf(anchor)});
    return builder.getInt32(0);
}

// The link and the new-tab flag, by position or by name; the flag starts
// at 1 (a new tab). Only addresses the page may open are opened there.
llvm::Value* LLVMGenerator::lowerOpenLink(const CallExpression& call, const std::string& name) {
    requireWebBuiltin(call.line, name);
    llvm::Value* link = nullptr;
    int newTab = 1;
    std::size_t position = 0;
    for (const auto& argument : call.arguments) {
        if (auto* named = dynamic_cast<const NamedArgumentExpression*>(argument.get())) {
            if (isOneOf(named->name, LINK_NAMES)) link = visitExpression(named->value.get());
            else if (isOneOf(named->name, NEW_TAB_NAMES)) readNewTabFlag(named->value.get(), newTab);
            continue;
        }
        if (position == 0) link = visitExpression(argument.get());
        else if (position == 1) readNewTabFlag(argument.get(), newTab);
        ++position;
    }
    if (link)
        builder.CreateCall(webRuntime("zelvo_open_url"), {browserTextOf(link), builder.getInt32(newTab)});
    return builder.getInt32(0);
}

llvm::Value* LLVMGenerator::lowerToggleState(const CallExpression& call, const std::string& name) {
    requireWebBuiltin(call.line, name);
    if (call.arguments.empty()) return builder.getInt32(0);
    const Expression* first = call.arguments[0].get();
    llvm::Value* state = stateNameOf(*this, first, visitExpression(first));
    if (!state) return builder.getInt32(0);
    int initial = 0;
    if (call.arguments.size() >= 2)
        if (auto* number = dynamic_cast<const NumberLiteral*>(call.arguments[1].get())) initial = literalInteger(*number);
    return builder.CreateCall(webRuntime("zelvo_ui_toggle_named_state"), {state, builder.getInt32(initial)});
}

// A text sets only the text state; a number or truth value sets both, the
// text being its written form. A decimal's whole number is cut toward zero.
llvm::Value* LLVMGenerator::lowerSetState(const CallExpression& call, const std::string& name) {
    requireWebBuiltin(call.line, name);
    if (call.arguments.size() < 2) return builder.getInt32(0);
    const Expression* first = call.arguments[0].get();
    llvm::Value* rawName = visitExpression(first);
    llvm::Value* value = visitExpression(call.arguments[1].get());
    llvm::Value* state = stateNameOf(*this, first, rawName);
    if (!state || !value) return builder.getInt32(0);
    llvm::Type* type = value->getType();
    if (type->isPointerTy()) {
        builder.CreateCall(webRuntime("zelvo_ui_set_named_str"), {state, value});
        return value;
    }
    llvm::Type* i32 = builder.getInt32Ty();
    llvm::Value* text = nullptr;
    llvm::Value* number = nullptr;
    if (type->isIntegerTy(1)) {
        // A switch's state keeps the digit its widgets read back, not the truth's word.
        text = builder.CreateCall(rt.integerText, {builder.CreateZExt(value, builder.getInt64Ty())});
        number = builder.CreateZExt(value, i32);
    } else if (type->isFloatingPointTy()) {
        text = builder.CreateCall(rt.decimalText, {builder.CreateFPCast(value, builder.getDoubleTy())});
        number = builder.CreateIntrinsic(llvm::Intrinsic::fptosi_sat, {i32, type}, {value});
    } else {
        text = type->isIntegerTy(64)
                   ? browserTextOf(value)
                   : builder.CreateCall(rt.integerText, {builder.CreateSExtOrTrunc(value, builder.getInt64Ty())});
        number = builder.CreateZExtOrTrunc(value, i32);
    }
    builder.CreateCall(webRuntime("zelvo_ui_set_named_str"), {state, text});
    builder.CreateCall(webRuntime("zelvo_ui_set_named_state"), {state, number});
    return value;
}

// The default is 1 for a lone name (shown until hidden), else the number
// the program gives (a text read for its number, as the integer conversion
// reads it); a truth value counts 1 or 0, as set state stores it.
llvm::Value* LLVMGenerator::lowerGetState(const CallExpression& call, const std::string& name) {
    requireWebBuiltin(call.line, name);
    if (call.arguments.empty()) return builder.getInt32(0);
    const Expression* first = call.arguments[0].get();
    llvm::Value* state = stateNameOf(*this, first, visitExpression(first));
    if (!state) return builder.getInt32(0);
    llvm::Value* fallback = builder.getInt32(1);
    if (call.arguments.size() >= 2) {
        const Expression* given = call.arguments[1].get();
        llvm::Value* value = visitExpression(given);
        llvm::Value* number = builder.getInt64(0);
        if (value && value->getType()->isIntegerTy(1))
            number = builder.CreateZExt(value, builder.getInt64Ty());
        else if (value && value->getType()->isPointerTy())
            number = readTextNumber(value, false);
        else if (value)
            number = integerOf(value, given->line ? given->line : call.line);
        fallback = builder.CreateTrunc(number, builder.getInt32Ty());
    }
    return builder.CreateCall(webRuntime("zelvo_ui_get_named_state"), {state, fallback});
}

llvm::Value* LLVMGenerator::lowerGetStateText(const CallExpression& call, const std::string& name) {
    requireWebBuiltin(call.line, name);
    auto empty = [&] { return builder.CreateGlobalString("", "def_empty", 0, module.get()); };
    if (call.arguments.empty()) return empty();
    const Expression* first = call.arguments[0].get();
    llvm::Value* state = stateNameOf(*this, first, visitExpression(first));
    if (!state) return empty();
    llvm::Value* fallback = call.arguments.size() >= 2 ? browserTextOf(visitExpression(call.arguments[1].get()))
                                                       : empty();
    return builder.CreateCall(webRuntime("zelvo_ui_get_named_str"), {state, fallback});
}
