// HTTP requests, one builtin per method. Arguments come by name or by
// position and end in one call of the runtime, which returns at once; the
// response and its status arrive later as the named texts the call names.

#include "codegen/builtin_registry.h"

// Turns a call of one of these names into LLVM code that starts a web request. The names share one
// handler, which looks the called name up again to find its method. Arguments are gathered in an
// array with one slot per Field: named ones are stored first, positional ones only go into slots
// still empty, and most slots left over get a default. The finished slots are then passed to a
// single runtime call, whose result is not used. The builtin itself yields 1 when the request is
// handed over and 0 when there is no address.
const BuiltinTable HTTP_BUILTINS = {
    {"வலை_கோரிக்கை", &LLVMGenerator::lowerHttpRequest},
    {"வலை_கேள்", &LLVMGenerator::lowerHttpRequest},
    {"இணைய_கேள்", &LLVMGenerator::lowerHttpRequest},
    {"fetch_get", &LLVMGenerator::lowerHttpRequest},
    {"வலை_அனுப்பு", &LLVMGenerator::lowerHttpRequest},
    {"இணைய_அனுப்பு", &LLVMGenerator::lowerHttpRequest},
    {"fetch_post", &LLVMGenerator::lowerHttpRequest},
    {"வலை_மாற்று", &LLVMGenerator::lowerHttpRequest},
    {"இணைய_மாற்று", &LLVMGenerator::lowerHttpRequest},
    {"fetch_put", &LLVMGenerator::lowerHttpRequest},
    {"வலை_திருத்து", &LLVMGenerator::lowerHttpRequest},
    {"இணைய_திருத்து", &LLVMGenerator::lowerHttpRequest},
    {"fetch_patch", &LLVMGenerator::lowerHttpRequest},
    {"வலை_நீக்கு", &LLVMGenerator::lowerHttpRequest},
    {"இணைய_நீக்கு", &LLVMGenerator::lowerHttpRequest},
    {"fetch_delete", &LLVMGenerator::lowerHttpRequest},
};

namespace {

// These are indexes into the slot array of lowerHttpRequest, so kFieldCount has to stay last: it
// is the size of that array.
enum Field { kUrl, kMethod, kHeaders, kAuth, kBody, kTimeout, kKey, kStatusKey, kParams, kFieldCount };

struct FieldNames {
    Field field;
    std::vector<const char*> names;
};

// An alias belongs under one field only, since the search stops at the first match.
const FieldNames FIELD_NAMES[] = {
    {kUrl, {"இணைய_முகவரி", "முகவரி", "url"}},
    {kMethod, {"முறை", "method"}},
    {kHeaders, {"தலைப்புகள்", "headers"}},
    {kAuth, {"அங்கீகார_சாவி", "token", "auth"}},
    {kBody, {"வடிகட்டி", "உள்ளடக்கம்", "தரவு", "body", "payload"}},
    {kTimeout, {"காலாவதி_நேரம்", "timeout"}},
    {kKey, {"காட்சி_சாவி", "பதில்_உரை", "பதில்_சாவி", "key"}},
    {kStatusKey, {"நிலை_சாவி", "பதில்_நிலை", "status_key"}},
    {kParams, {"அளபுருக்கள்", "அளவுருக்கள்", "params", "query"}},
};

// The method each name starts from; a name not listed here sends GET.
struct MethodOfName {
    const char* name;
    const char* method;
};

// A new name for a sending method needs a row here as well as in HTTP_BUILTINS; "fetch_get" has no
// row and so gets GET.
const MethodOfName METHODS[] = {
    {"வலை_அனுப்பு", "POST"},  {"இணைய_அனுப்பு", "POST"}, {"fetch_post", "POST"},
    {"வலை_மாற்று", "PUT"},    {"இணைய_மாற்று", "PUT"},   {"fetch_put", "PUT"},
    {"வலை_திருத்து", "PATCH"}, {"இணைய_திருத்து", "PATCH"}, {"fetch_patch", "PATCH"},
    {"வலை_நீக்கு", "DELETE"}, {"இணைய_நீக்கு", "DELETE"}, {"fetch_delete", "DELETE"},
};

std::string methodOf(const std::string& calledName) {
    for (const MethodOfName& row : METHODS)
        if (calledName == row.name) return row.method;
    return "GET";
}

// `field` is written only when the result is true, so callers must not read it after false.
bool fieldByName(const std::string& name, Field& field) {
    for (const FieldNames& row : FIELD_NAMES)
        for (const char* candidate : row.names)
            if (name == candidate) {
                field = row.field;
                return true;
            }
    return false;
}

// What the positional arguments fill, by the method of the called name:
// a request that sends a body takes it second.
std::vector<Field> positionalFields(const std::string& method) {
    // With three positional arguments, fetch_post fills address, body and key, while fetch_get
    // fills address, key and status key. DELETE follows the second order, so its body can only
    // come by name.
    if (method == "POST" || method == "PUT" || method == "PATCH") return {kUrl, kBody, kKey, kStatusKey};
    return {kUrl, kKey, kStatusKey};
}

}  // namespace

// The time-out in milliseconds: integers narrowed, decimals cut toward zero.
static llvm::Value* timeoutOf(llvm::IRBuilder<>& builder, llvm::Value* value) {
    llvm::Type* i32 = builder.getInt32Ty();
    if (value->getType()->isIntegerTy()) return builder.CreateZExtOrTrunc(value, i32);
    // The saturating conversion gives a defined result for every decimal: 2500.9 becomes 2500, NaN
    // becomes 0, and a number too large for 32 bits becomes the largest one.
    if (value->getType()->isFloatingPointTy())
        return builder.CreateIntrinsic(llvm::Intrinsic::fptosi_sat, {i32, value->getType()}, {value});
    return builder.getInt32(0);
}

llvm::Value* LLVMGenerator::lowerHttpRequest(const CallExpression& call, const std::string& name) {
    requireWebBuiltin(call.line, name);
    std::string method = methodOf(name);
    // Null marks a slot as not given, and the tests further down rely on it.
    llvm::Value* fields[kFieldCount] = {};
    auto fieldText = [&](Field field, llvm::Value* value) {
        fields[field] = field == kTimeout ? timeoutOf(builder, value) : browserTextOf(value);
    };

    // Positional arguments wait until the named ones are stored, so a name wins wherever it stands
    // in the call.
    std::vector<const Expression*> positional;
    for (const auto& argument : call.arguments) {
        auto* named = dynamic_cast<const NamedArgumentExpression*>(argument.get());
        if (!named) {
            positional.push_back(argument.get());
            continue;
        }
        llvm::Value* value = visitExpression(named->value.get());
        Field field;
        // An argument with an unknown name has still been evaluated by now; only its value is
        // dropped.
        if (value && fieldByName(named->name, field)) fieldText(field, value);
    }
    std::vector<Field> order = positionalFields(method);
    // Position i belongs to slot i. If a name has already filled that slot, the positional
    // argument is skipped and the later ones do not move up.
    for (std::size_t i = 0; i < order.size() && i < positional.size(); ++i)
        if (!fields[order[i]])
            if (llvm::Value* value = visitExpression(positional[i])) fieldText(order[i], value);

    if (!fields[kMethod]) fields[kMethod] = builder.CreateGlobalString(method, "fetch_mth", 0, module.get());
    // This has to come before the query is added, because strstr needs an address to search.
    if (!fields[kUrl]) return builder.getInt32(0);
    // The choice is made at run time, when the address is known: "/list" with "a=1" becomes
    // "/list?a=1", and "/list?a=1" with "b=2" becomes "/list?a=1&b=2".
    if (fields[kParams]) {
        // An address that already has a query takes more parameters after "&".
        llvm::Value* question = builder.CreateGlobalString("?", "q_mark", 0, module.get());
        llvm::Value* hasQuery =
            builder.CreateIsNotNull(builder.CreateCall(rt.strstr, {fields[kUrl], question}));
        llvm::Value* joiner =
            builder.CreateSelect(hasQuery, builder.CreateGlobalString("&", "amp_mark", 0, module.get()), question);
        llvm::Value* query = builder.CreateCall(rt.textJoin, {joiner, fields[kParams]});
        fields[kUrl] = builder.CreateCall(rt.textJoin, {fields[kUrl], query});
    }
    // Method and address are set by now and kParams is already part of the address, so these text
    // slots and the time-out are what could still be null in the call.
    const std::pair<Field, const char*> defaults[] = {
        {kHeaders, "fetch_hdrs"}, {kAuth, "fetch_auth"}, {kBody, "fetch_body"},
        {kKey, "fetch_key"},      {kStatusKey, "fetch_stat_key"},
    };
    for (const auto& [field, valueName] : defaults)
        if (!fields[field]) fields[field] = builder.CreateGlobalString("", valueName, 0, module.get());
    if (!fields[kTimeout]) fields[kTimeout] = builder.getInt32(0);
    // The order here is that of the runtime's parameters, not of Field: the method goes before the
    // address.
    builder.CreateCall(webRuntime("zelvo_ui_fetch_advanced"),
                       {fields[kMethod], fields[kUrl], fields[kHeaders], fields[kAuth], fields[kBody],
                        fields[kTimeout], fields[kKey], fields[kStatusKey]});
    return builder.getInt32(1);
}
