#pragma once

// Builtins are found by name, first match wins: each family keeps its own
// table, and the registry walks the families in the language's fixed order.

#include <string>
#include <vector>

#include "codegen/llvm_generator.h"

// Lowers one builtin call. `name` is the name it was called by (aliases of
// one builtin can differ slightly). Returns the result, or null for no value.
using BuiltinLowering = llvm::Value* (LLVMGenerator::*)(const CallExpression& call,
                                                        const std::string& name);

struct BuiltinEntry {
    const char* name;
    BuiltinLowering lower;
};

using BuiltinTable = std::vector<BuiltinEntry>;

// The family tables, each defined in the file of its family, listed here in
// resolution order.
extern const BuiltinTable NAVIGATION_BUILTINS;     // page navigation and scrolling (web)
extern const BuiltinTable STATE_BUILTINS;          // open link, named state (web)
extern const BuiltinTable INDEX_STORE_BUILTINS;    // _set_index_internal
extern const BuiltinTable MATH_BUILTINS;           // roots, powers, trigonometry, rounding, random
extern const BuiltinTable CONSOLE_BUILTINS;        // input, exit, environment, command, sleep
extern const BuiltinTable TEXT_CASE_BUILTINS;      // case, trim, type name
extern const BuiltinTable LIST_ELEMENT_BUILTINS;   // delete at, length, list read and write
extern const BuiltinTable CONVERSION_BUILTINS;     // to integer, to text, to decimal, find
extern const BuiltinTable BROWSER_BUILTINS;        // arithmetic evaluation, clipboard, storage, JSON (web)
extern const BuiltinTable HTTP_BUILTINS;           // HTTP requests (web)
extern const BuiltinTable TEXT_EDIT_BUILTINS;      // substring, replace, split
extern const BuiltinTable FILE_BUILTINS;           // files and folders
extern const BuiltinTable LIST_FUNCTION_BUILTINS;  // reverse, sort, concatenate, pop, append, set
extern const BuiltinTable DATE_TIME_BUILTINS;      // current time, date and time texts

// The lowering registered for `name`, or null when no builtin has that name.
BuiltinLowering findBuiltin(const std::string& name);
