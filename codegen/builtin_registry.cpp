/*
 * Turns a builtin's name into the generator method that lowers it. The family tables are flattened
 * once into a hash map, which every later lookup shares.
 */
#include "codegen/builtin_registry.h"

#include <unordered_map>

namespace {

const BuiltinTable* const FAMILIES_IN_ORDER[] = {
    &NAVIGATION_BUILTINS,   &STATE_BUILTINS,        &INDEX_STORE_BUILTINS,
    &MATH_BUILTINS,         &CONSOLE_BUILTINS,      &TEXT_CASE_BUILTINS,
    &LIST_ELEMENT_BUILTINS, &CONVERSION_BUILTINS,   &BROWSER_BUILTINS,
    &HTTP_BUILTINS,         &TEXT_EDIT_BUILTINS,    &FILE_BUILTINS,
    &LIST_FUNCTION_BUILTINS, &DATE_TIME_BUILTINS,
};

// Built on first use, after every family table has been initialised.
const std::unordered_map<std::string, BuiltinLowering>& builtinsByName() {
    static const auto table = [] {
        std::unordered_map<std::string, BuiltinLowering> byName;
        // emplace keeps an entry already present, so a name listed in two families belongs to the
        // earlier one; reordering FAMILIES_IN_ORDER can change which method such a name reaches.
        for (const BuiltinTable* family : FAMILIES_IN_ORDER)
            for (const BuiltinEntry& entry : *family) byName.emplace(entry.name, entry.lower);
        return byName;
    }();
    return table;
}

}  // namespace

BuiltinLowering findBuiltin(const std::string& name) {
    const auto& table = builtinsByName();
    auto found = table.find(name);
    return found == table.end() ? nullptr : found->second;
}
