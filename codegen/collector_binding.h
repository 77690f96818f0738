#pragma once

// Generated code allocates through the C library's names (malloc, realloc,
// free). Programs take their memory from their runtime instead: native ones
// from its collector, web pages from memory that goes with the frame that
// asked for it. The names are bound here, in one place, before the module is
// optimised, so that the optimiser never sees a malloc it could turn into a
// calloc that nothing binds.

namespace llvm {
class Module;
}

void bindAllocationsToCollector(llvm::Module& module);
