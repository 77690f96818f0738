#pragma once

// Generated code allocates through the C library's names (malloc, realloc,
// free). Native programs take their memory from the collector of the native
// runtime instead; the names are bound here, in one place, before the module
// is optimised, so that the optimiser never sees a malloc it could turn into
// a calloc that nothing binds. Web modules keep the C library's names.

namespace llvm {
class Module;
}

void bindAllocationsToCollector(llvm::Module& module);
