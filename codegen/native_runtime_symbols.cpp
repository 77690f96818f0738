/*
 * Ties the names that generated code calls to the addresses of the runtime functions linked into
 * this process. The C declarations exist so that their addresses can be taken; nothing here calls
 * them. A constant table pairs each name with its address, and both public functions walk it: one
 * answers a single lookup, the other hands the whole table to LLVM's process-wide symbol list.
 * Registration has to come before in-memory code that uses these names is resolved.
 */
#include "codegen/native_runtime_symbols.h"

#include <cstdint>
#include <cstring>

#include <llvm/ADT/StringRef.h>
#include <llvm/Support/DynamicLibrary.h>

#include "runtime/native/collector.h"

extern "C" {
// C linkage keeps these names unmangled, so they match the runtime's definitions. The compiler
// cannot check a prototype here against the C source or against the function type the generator
// declares, so a changed signature has to be changed in all of those places.
char* zelvo_file_read(const char* path);
int64_t zelvo_file_write(const char* path, const char* text, int32_t append);
int32_t zelvo_file_exists(const char* path);
int64_t zelvo_file_size(const char* path);
int32_t zelvo_file_copy(const char* source, const char* target);
int32_t zelvo_file_rename(const char* from, const char* to);
char* zelvo_decimal_text(double d);
char* zelvo_integer_text(int64_t n);
// A value of run-time kind travels as two 64-bit words, its kind and then its payload. Functions
// that take two such values therefore have four parameters, in the order kind, payload, kind,
// payload.
char* zelvo_value_text(int64_t kind, int64_t payload);
void zelvo_value_print(int64_t kind, int64_t payload);
char* zelvo_value_join(int64_t kind_a, int64_t payload_a, int64_t kind_b, int64_t payload_b);
int64_t zelvo_value_compare(int64_t kind_a, int64_t payload_a, int64_t kind_b, int64_t payload_b);
int64_t* zelvo_list_sort(int64_t* list);
void zelvo_list_to_pairs(int64_t* list);
void zelvo_list_push(int64_t* list, int64_t kind, int64_t payload);
int64_t* zelvo_list_reverse(int64_t* list);
int64_t* zelvo_list_concat(int64_t* first, int64_t* second);
void zelvo_list_pop(int64_t* list, int64_t* out);
void zelvo_list_remove_at(int64_t* list, int64_t index);
const char* zelvo_kind_name(int64_t kind);
char* zelvo_text_join(const char* a, const char* b);
int64_t zelvo_text_length(const char* text);
int64_t zelvo_text_find(const char* text, const char* part);
char* zelvo_text_part(const char* text, int64_t start, int64_t length);
int64_t zelvo_map_find(int64_t* map, const char* key);
char* zelvo_text_append(char* text, const char* addition, char** owned);
// buildArgumentList declares this same function by name as void(ptr, i64, ptr) and passes the
// list, the sign-extended argc and argv, which is the order of parameters here.
void zelvo_argument_texts(int64_t* list, int64_t count, char** argv);
int64_t* __tamil_block_alloc(int64_t room, int64_t tag, int64_t count);
int64_t* __tamil_block_reserve(int64_t* block, int64_t needed);
int64_t __tamil_atoll(const char* text);
double __tamil_atof(const char* text);
char* __tamil_str_replace(const char* text, const char* old, const char* with);
int64_t* __tamil_str_split(const char* text, const char* delimiter);
int64_t* __tamil_str_split_fresh(char* text, const char* delimiter);
}

#include "runtime/native/error_handlers.h"

namespace {

// The names are string literals, so the pointers stay valid for the whole run. The address loses
// its function type because the signatures differ; whoever calls through it must cast it back to
// the right one.
struct NativeSymbol {
    const char* name;
    void* address;
};

// A runtime function becomes reachable by name only through a row here. The string must match the
// generated name exactly: a misspelt one still compiles and shows up only as a failed lookup.
// Taking the address also makes the linker demand the function, so a missing definition fails the
// build.
const NativeSymbol NATIVE_SYMBOLS[] = {
    {"zelvo_file_read", reinterpret_cast<void*>(&zelvo_file_read)},
    {"zelvo_file_write", reinterpret_cast<void*>(&zelvo_file_write)},
    {"zelvo_file_exists", reinterpret_cast<void*>(&zelvo_file_exists)},
    {"zelvo_file_size", reinterpret_cast<void*>(&zelvo_file_size)},
    {"zelvo_file_copy", reinterpret_cast<void*>(&zelvo_file_copy)},
    {"zelvo_file_rename", reinterpret_cast<void*>(&zelvo_file_rename)},
    {"zelvo_alloc", reinterpret_cast<void*>(&zelvo_alloc)},
    {"zelvo_alloc_text", reinterpret_cast<void*>(&zelvo_alloc_text)},
    {"zelvo_realloc", reinterpret_cast<void*>(&zelvo_realloc)},
    {"zelvo_free", reinterpret_cast<void*>(&zelvo_free)},
    {"zelvo_map_find", reinterpret_cast<void*>(&zelvo_map_find)},
    {"zelvo_text_append", reinterpret_cast<void*>(&zelvo_text_append)},
    {"zelvo_decimal_text", reinterpret_cast<void*>(&zelvo_decimal_text)},
    {"zelvo_integer_text", reinterpret_cast<void*>(&zelvo_integer_text)},
    {"zelvo_value_text", reinterpret_cast<void*>(&zelvo_value_text)},
    {"zelvo_value_print", reinterpret_cast<void*>(&zelvo_value_print)},
    {"zelvo_value_join", reinterpret_cast<void*>(&zelvo_value_join)},
    {"zelvo_value_compare", reinterpret_cast<void*>(&zelvo_value_compare)},
    {"zelvo_list_sort", reinterpret_cast<void*>(&zelvo_list_sort)},
    {"zelvo_list_to_pairs", reinterpret_cast<void*>(&zelvo_list_to_pairs)},
    {"zelvo_list_push", reinterpret_cast<void*>(&zelvo_list_push)},
    {"zelvo_list_reverse", reinterpret_cast<void*>(&zelvo_list_reverse)},
    {"zelvo_list_concat", reinterpret_cast<void*>(&zelvo_list_concat)},
    {"zelvo_list_pop", reinterpret_cast<void*>(&zelvo_list_pop)},
    {"zelvo_list_remove_at", reinterpret_cast<void*>(&zelvo_list_remove_at)},
    {"zelvo_kind_name", reinterpret_cast<void*>(&zelvo_kind_name)},
    {"zelvo_text_join", reinterpret_cast<void*>(&zelvo_text_join)},
    {"zelvo_text_length", reinterpret_cast<void*>(&zelvo_text_length)},
    {"zelvo_text_find", reinterpret_cast<void*>(&zelvo_text_find)},
    {"zelvo_text_part", reinterpret_cast<void*>(&zelvo_text_part)},
    {"zelvo_argument_texts", reinterpret_cast<void*>(&zelvo_argument_texts)},
    {"__tamil_block_alloc", reinterpret_cast<void*>(&__tamil_block_alloc)},
    {"__tamil_block_reserve", reinterpret_cast<void*>(&__tamil_block_reserve)},
    {"__tamil_atoll", reinterpret_cast<void*>(&__tamil_atoll)},
    {"__tamil_atof", reinterpret_cast<void*>(&__tamil_atof)},
    {"__tamil_str_replace", reinterpret_cast<void*>(&__tamil_str_replace)},
    {"__tamil_str_split", reinterpret_cast<void*>(&__tamil_str_split)},
    {"__tamil_str_split_fresh", reinterpret_cast<void*>(&__tamil_str_split_fresh)},
    {"zelvo_try_enter", reinterpret_cast<void*>(&zelvo_try_enter)},
    {"zelvo_try_leave", reinterpret_cast<void*>(&zelvo_try_leave)},
    {"zelvo_raise", reinterpret_cast<void*>(&zelvo_raise)},
};

}  // namespace

// Compares names one by one from the top of the table. The name must not be null, since strcmp
// reads it.
void* nativeRuntimeAddress(const char* name) {
    for (const NativeSymbol& symbol : NATIVE_SYMBOLS)
        if (std::strcmp(symbol.name, name) == 0) return symbol.address;
    return nullptr;
}

// AddSymbol makes LLVM's lookup find these addresses even when the executable does not export the
// functions dynamically.
void registerNativeRuntimeSymbols() {
    for (const NativeSymbol& symbol : NATIVE_SYMBOLS) llvm::sys::DynamicLibrary::AddSymbol(symbol.name, symbol.address);
}
