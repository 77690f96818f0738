#pragma once

// What a value is, answered in one place. A value whose kind the compiler
// knows lives in its own machine type: i64 integer, double decimal, i1
// boolean, ptr text, list, map, structure object or date record. Where the
// kind is not known at compile time (list and map elements, fields,
// parameters, results of calls, variables given values of several kinds)
// the value is a pair {i64 kind, i64 payload} and carries its kind at run
// time; nothing is ever guessed from a word's bits. The kinds and the block
// layout are shared with the C runtime (runtime/values/). The generator's
// operations on values are declared in llvm_generator.h under "value model"
// and defined in value_model.cpp.

#include <cstdint>

#include <llvm/IR/IRBuilder.h>

#include "runtime/values/value_kinds.h"

namespace valuemodel {

enum Kind : int64_t {
    kInteger = ZV_INTEGER,
    kDecimal = ZV_DECIMAL,
    kBoolean = ZV_BOOLEAN,
    kText = ZV_TEXT,
    kList = ZV_LIST,
    kMap = ZV_MAP,
    kDate = ZV_DATE,
    kFunction = ZV_FUNCTION,
    kStructure = ZV_STRUCTURE,  // plus the structure's position by name
};

// Words per list element and per map pair (key, kind, payload).
inline constexpr int64_t kElementWords = ZV_ELEMENT_WORDS;
inline constexpr int64_t kPairWords = ZV_PAIR_WORDS;

inline constexpr uint64_t kListTag = ZV_LIST_TAG;
inline constexpr uint64_t kMapTag = ZV_MAP_TAG;

// The run-time error of an operand that had to be a number.
inline constexpr const char* kNotNumbers = "ஸெவோ-303: எண் எதிர்பார்க்கப்பட்டது (Type Mismatch)!";

// The list form that holds elements of `kind` alone (value_kinds.h).
llvm::Value* formOfKind(llvm::IRBuilder<>& b, llvm::Value* kind);
// Branch weights for the path taken nearly always.
llvm::MDNode* likely(llvm::IRBuilder<>& b);
// A list header's words and list element storage never share memory: loads
// and stores marked so let the optimiser keep a header word in a register
// across element stores. Returns the access.
llvm::Value* headerAccess(llvm::Value* access);
llvm::Value* elementAccess(llvm::Value* access);

}  // namespace valuemodel
