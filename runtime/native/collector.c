// The collector behind every allocation of generated code. Values are plain
// words and blocks are reached through interior addresses (a list value
// points at its count word, a text may be a pointer into a larger buffer), so
// every interior address keeps its block alive.

#include "collector.h"

#include <gc/gc.h>
#include <stdio.h>
#include <stdlib.h>

// The first collection waits until this much is in use: small programs never
// collect, and allocation-heavy ones don't collect every few kilobytes.
enum { INITIAL_HEAP_BYTES = 8 << 20 };

static const char OUT_OF_MEMORY[] = "🚨 நினைவகம் போதவில்லை (Out of Memory)!";

// Output so far comes first, then the message, as with every run-time error.
static _Noreturn void out_of_memory(void) {
    fflush(stdout);
    puts(OUT_OF_MEMORY);
    fflush(stdout);
    exit(1);
}

static void* checked(void* block) {
    if (!block) out_of_memory();
    return block;
}

// A negative size is a request no program can have meant.
static size_t request(int64_t bytes) {
    if (bytes < 0) out_of_memory();
    return (size_t)bytes;
}

static int started;

void zelvo_collector_start(void) {
    if (started) return;
    started = 1;
    GC_set_all_interior_pointers(1);
    // Large blocks of texts draw warnings on standard error that mean nothing to a user.
    GC_set_warn_proc(GC_ignore_warn_proc);
    GC_INIT();
    GC_expand_hp(INITIAL_HEAP_BYTES);
}

// The first allocation starts the collector, on the thread that runs the program.
void* zelvo_alloc(int64_t bytes) {
    if (__builtin_expect(!started, 0)) zelvo_collector_start();
    return checked(GC_MALLOC(request(bytes)));
}

void* zelvo_alloc_text(int64_t bytes) {
    if (__builtin_expect(!started, 0)) zelvo_collector_start();
    return checked(GC_MALLOC_ATOMIC(request(bytes)));
}

// Never frees: a size of 0 keeps a block of one byte, so the result is never null.
void* zelvo_realloc(void* block, int64_t bytes) {
    if (__builtin_expect(!started, 0)) zelvo_collector_start();
    size_t size = request(bytes) ? (size_t)bytes : 1;
    if (block && !GC_is_heap_ptr(block)) return checked(realloc(block, size));
    return checked(GC_REALLOC(block, size));
}

void zelvo_free(void* block) {
    if (!block) return;
    if (GC_is_heap_ptr(block))
        GC_FREE(block);
    else
        free(block);
}

void zelvo_collector_add_roots(void* low, void* high) {
    zelvo_collector_start();
    GC_add_roots(low, high);
}

void zelvo_collector_remove_roots(void* low, void* high) {
    GC_remove_roots(low, high);
}
