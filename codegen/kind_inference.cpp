/*
 * Guesses a value's kind from the outermost node of its expression, without evaluating it or
 * descending into operands. Literals answer by their node class, calls by looking the called name
 * up in one of two fixed tables, and variables by what the caller has recorded so far. The maps
 * are only read here, so a copied variable is recognised only if its source was recorded before.
 * Auto, or an empty structure name, means undecided and is not an error.
 */
#include "codegen/kind_inference.h"

#include <vector>

namespace {

// One table row: a kind and the names that yield it.
struct KindNames {
    VarType kind;
    std::vector<const char*> names;
};

// The kind of the result of each builtin that yields a known kind.
const std::vector<KindNames> BUILTIN_RESULT_KINDS = {
    {VarType::List, {"பிரி", "இணை", "தலைகீழ்", "வரிசைப்படுத்து", "சேர்", "பட்டியல்_சேர்"}},
    {VarType::Text,
     {"கணித_மதிப்பீடு", "கணி", "திரையில்_உள்ளது", "திரை_மதிப்பு", "நிலை_பெறு_சரம்", "சரம்", "பகுதி",
      "என்னவகை", "மாற்று", "பெரியஎ", "சிறியஎ", "சுத்தம்", "உள்ளீடு", "கேள்", "சூழ்நிலை", "சுற்றுச்சூழல்",
      "கோப்பு_படி", "தற்போதைய_பாதை", "உள்ளூர்_படி", "local_storage_get", "படி_உள்ளூர்", "நினைவகம்_எடு",
      "நினைவகம்_படி", "பிரித்தெடு", "ஜேசன்_மதிப்பு", "json_get"}},
    {VarType::Integer,
     {"எண்", "தேடு", "நீளம்", "முழுமை", "முழுமையாக்கு", "மேல்எண்", "மேல்முழுமை", "கீழ்எண்", "கீழ்முழுமை",
      "சீரற்ற_எண்", "வாய்ப்பு_எண்", "அதிர்ஷ்ட_எண்", "கட்டளை", "இயக்கு", "கோப்பு_அளவு", "குறைந்தபட்சம்",
      "குறைந்தது", "அதிகபட்சம்", "கூடியது"}},
    {VarType::Decimal, {"தசமம்", "வர்க்கமூலம்", "அடுக்கு", "சைன்", "காஸ்", "டேன்", "மடக்கு"}},
    {VarType::DateTime, {"இப்போதுநேரம்"}},
    {VarType::Boolean,
     {"கோப்பு_உள்ளதா", "கோப்பு_அழி", "கோப்பு_பெயர்மாற்று", "கோப்பு_நகல்", "கோப்பகம்_உருவாக்கு",
      "கோப்பகம்_நீக்கு", "உள்ளூர்_உள்ளதா", "local_storage_has"}},
};

// Methods of lists whose result kind is known.
const std::vector<KindNames> METHOD_RESULT_KINDS = {
    {VarType::List, {"தலைகீழ்", "வரிசைப்படுத்து", "இணை"}},
    {VarType::Integer, {"நீளம்"}},
};

// Scans rows in order and compares whole names, so if a name stood in two rows the earlier row
// would win.
VarType kindByName(const std::vector<KindNames>& table, const std::string& name) {
    for (const KindNames& row : table)
        for (const char* candidate : row.names)
            if (name == candidate) return row.kind;
    return VarType::Auto;
}

// The form of the callee picks the table: a plain name is sought among the builtins, a member call
// among the list methods. "நீளம்" gives Integer either way, while "சேர்" gives List as a plain
// call but Auto as a method.
VarType kindOfCall(const CallExpression* call) {
    if (auto* callee = dynamic_cast<const VariableAccess*>(call->callee.get()))
        return kindByName(BUILTIN_RESULT_KINDS, callee->name);
    if (auto* method = dynamic_cast<const GetExpression*>(call->callee.get()))
        return kindByName(METHOD_RESULT_KINDS, method->member.value);
    // The callee is neither a name nor a member, for instance the result of another call.
    return VarType::Auto;
}

}  // namespace

VarType inferKind(const Expression* expression, const std::map<std::string, VarType>& recorded) {
    if (!expression) return VarType::Auto;
    if (dynamic_cast<const ListLiteral*>(expression)) return VarType::List;
    if (dynamic_cast<const MapLiteral*>(expression)) return VarType::Map;
    if (dynamic_cast<const StringLiteral*>(expression) || dynamic_cast<const CharLiteral*>(expression))
        return VarType::Text;
    if (dynamic_cast<const DoubleLiteral*>(expression) || dynamic_cast<const PercentageLiteral*>(expression))
        return VarType::Decimal;
    if (dynamic_cast<const BooleanLiteral*>(expression)) return VarType::Boolean;
    if (dynamic_cast<const NumberLiteral*>(expression)) return VarType::Integer;
    if (auto* call = dynamic_cast<const CallExpression*>(expression)) return kindOfCall(call);
    // With x recorded as List, the value x gives List; an unrecorded name gives Auto.
    if (auto* access = dynamic_cast<const VariableAccess*>(expression)) {
        auto found = recorded.find(access->name);
        return found == recorded.end() ? VarType::Auto : found->second;
    }
    return VarType::Auto;
}

// A construction is a call whose callee names a known structure. A null expression fails both
// casts and gives "".
std::string inferStructName(const Expression* expression,
                            const std::map<std::string, StructDefinitionStatement*>& structures,
                            const std::map<std::string, std::string>& recorded) {
    if (auto* call = dynamic_cast<const CallExpression*>(expression)) {
        auto* callee = dynamic_cast<const VariableAccess*>(call->callee.get());
        if (callee && structures.count(callee->name)) return callee->name;
        // Other calls stop here, even where the function called returns a structure.
        return "";
    }
    if (auto* access = dynamic_cast<const VariableAccess*>(expression)) {
        auto found = recorded.find(access->name);
        if (found != recorded.end()) return found->second;
    }
    return "";
}

bool isConstantName(const std::string& name) {
    static const std::string word = "மாறிலி";
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The underscore is part of the prefix, so a longer word that merely begins with the
    // same letters is no constant.
    return name == word || name.rfind(word + "_", 0) == 0;
}
