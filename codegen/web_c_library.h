#pragma once

// Generated code declares the C library once, with 64-bit size, long and
// time types, as on the host. On wasm32 those types are 32-bit, and wasm-ld
// turns a call whose signature differs from the definition into a trap, so
// before a WebAssembly object is written the declarations are brought to the
// target's types.

#include <llvm/IR/Module.h>

// Re-declares each C library function of the module that has 32-bit types on
// wasm32 and rewrites its calls: arguments are truncated, results extended
// back to the 64 bits generated code works with.
void adaptCLibraryToWasm32(llvm::Module& module);
