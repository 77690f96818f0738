#pragma once

// Memory of generated code and of the native runtime: blocks, texts and
// objects come from the Boehm–Demers–Weiser collector, which reclaims what a
// program can no longer reach. A request that cannot be met ends the program
// with a message; callers never see a null pointer.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __EMSCRIPTEN__
// Web builds keep the C library's allocator: the collector is not built for
// that tool chain. The runtime code shared with them uses these three.
#include <stdio.h>
#include <stdlib.h>

static inline void* zelvo_web_checked(void* block) {
    if (!block) {
        fflush(stdout);
        puts("🚨 நினைவகம் போதவில்லை (Out of Memory)!");
        exit(1);
    }
    return block;
}
static inline void* zelvo_alloc_text(int64_t bytes) {
    return zelvo_web_checked(bytes < 0 ? NULL : malloc((size_t)bytes + 1));
}
static inline void* zelvo_realloc(void* block, int64_t bytes) {
    return zelvo_web_checked(bytes < 0 ? NULL : realloc(block, (size_t)bytes + 1));
}
static inline void zelvo_free(void* block) { free(block); }
#else
// Starts the collector once per process; the first allocation does it too.
void zelvo_collector_start(void);
// Memory the collector scans for addresses, cleared to zero.
void* zelvo_alloc(int64_t bytes);
// Memory that never holds an address (text bytes): not scanned, not cleared.
void* zelvo_alloc_text(int64_t bytes);
void* zelvo_realloc(void* block, int64_t bytes);
// Releases a block at once; memory from elsewhere goes back to the C library.
void zelvo_free(void* block);
// Makes a range outside the collector's heap (data of code run in memory)
// a place where addresses of live blocks are kept, or forgets it again.
void zelvo_collector_add_roots(void* low, void* high);
void zelvo_collector_remove_roots(void* low, void* high);
#endif

#ifdef __cplusplus
}
#endif
