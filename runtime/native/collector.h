#pragma once

// Memory of generated code and of the native runtime: blocks, texts and
// objects come from the Boehm–Demers–Weiser collector, which reclaims what a
// program can no longer reach. A request that cannot be met ends the program
// with a message; callers never see a null pointer.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Memory the collector scans for addresses, cleared to zero.
void* zelvo_alloc(int64_t bytes);
// Memory that never holds an address (text bytes): not scanned, not cleared.
void* zelvo_alloc_text(int64_t bytes);
// Memory the collector scans but does not clear, for a caller that writes
// every word at once: until then, old bytes can only keep blocks alive.
void* zelvo_alloc_uncleared(int64_t bytes);
void* zelvo_realloc(void* block, int64_t bytes);
// Releases a block at once; memory from elsewhere goes back to the C library.
void zelvo_free(void* block);
// Says that memory ran out (on a page: over the canvas and in the console)
// and ends the program; for runtime parts with memory of their own.
void zelvo_out_of_memory(void);
// New payload storage of `bytes` for a list, holding the first `kept` bytes
// of the old one, which is released when `owned` (not part of the header's
// own allocation). Never scanned nor cleared.
void* zelvo_grow_payloads(int64_t* list, void* storage, int64_t kept, int64_t bytes, int32_t owned);
// Releases payload storage a list no longer uses (from the call above, or
// the collector's).
void zelvo_free_payloads(void* payloads);

// Web builds have no collector: the same functions hand out memory that
// goes with the frame that asked for it (runtime/web/web_impl/memory.c), and
// every block keeps a spare byte past its size for a terminating NUL.
#ifndef __EMSCRIPTEN__
// Starts the collector once per process; the first allocation does it too.
void zelvo_collector_start(void);
// Makes a range outside the collector's heap (data of code run in memory)
// a place where addresses of live blocks are kept, or forgets it again.
void zelvo_collector_add_roots(void* low, void* high);
void zelvo_collector_remove_roots(void* low, void* high);
#endif

#ifdef __cplusplus
}
#endif
