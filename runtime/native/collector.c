// The collector behind every allocation of generated code. Values are plain
// words and blocks are reached through interior addresses (a list value
// points at its count word, a text may be a pointer into a larger buffer), so
// every interior address keeps its block alive.

#include "collector.h"

#include <gc/gc.h>
#include <stdio.h>
#include <malloc.h>
#include <stdlib.h>
#include <string.h>

#include "../values/value_kinds.h"

// The first collection waits until this much is in use: small programs never
// collect, and allocation-heavy ones don't collect every few kilobytes.
enum { INITIAL_HEAP_BYTES = 8 << 20 };

static const char OUT_OF_MEMORY[] = "🚨 நினைவகம் போதவில்லை (Out of Memory)!";

// Output so far comes first, then the message, as with every run-time error.
_Noreturn void zelvo_out_of_memory(void) {
    fflush(stdout);
    puts(OUT_OF_MEMORY);
    fflush(stdout);
    exit(1);
}

static void* checked(void* block) {
    if (!block) zelvo_out_of_memory();
    return block;
}

// A negative size is a request no program can have meant.
static size_t request(int64_t bytes) {
    if (bytes < 0) zelvo_out_of_memory();
    return (size_t)bytes;
}

static int started;

// Root ranges named before the collector runs wait here: a program run in
// memory that never allocates never starts the collector, whose start costs
// a short run more than the program itself.
enum { MOST_WAITING_ROOTS = 32 };
static struct {
    void* low;
    void* high;
} waiting_roots[MOST_WAITING_ROOTS];
static int waiting_count;

void zelvo_collector_start(void) {
    if (started) return;
    started = 1;
    GC_set_all_interior_pointers(1);
    // Large blocks of texts draw warnings on standard error that mean nothing to a user.
    GC_set_warn_proc(GC_ignore_warn_proc);
    GC_INIT();
    GC_expand_hp(INITIAL_HEAP_BYTES);
    for (int i = 0; i < waiting_count; ++i) GC_add_roots(waiting_roots[i].low, waiting_roots[i].high);
    waiting_count = 0;
}

// The first allocation starts the collector, on the thread that runs the program.
// The block comes cleared: generated code builds lists, maps and objects on it as is.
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

static void release_outside(void* block);

void zelvo_free(void* block) {
    if (!block) return;
    if (GC_is_heap_ptr(block))
        GC_FREE(block);
    else
        release_outside(block);
}

// Payloads of a big list live in the C library's memory, where growing them
// remaps pages instead of copying them, and go with the list's header. The
// collector does not see that memory, so it is counted here and a
// collection is asked for when it has doubled.
enum { OUTSIDE_BYTES = 1 << 20, FIRST_OUTSIDE_LIMIT = 64 << 20 };
static size_t outside_bytes, outside_limit = FIRST_OUTSIDE_LIMIT;

static void release_outside(void* block) {
    size_t size = malloc_usable_size(block);
    outside_bytes = outside_bytes > size ? outside_bytes - size : 0;
    free(block);
}

static void free_outside_payloads(void* header, void* unused) {
    (void)unused;
    int64_t* list = (int64_t*)header - ZV_TAG_WORD;
    void* storage = zv_elements(list);
    if (storage && !GC_is_heap_ptr(storage)) release_outside(storage);
}

static void* outside_block(void* old, size_t bytes) {
    size_t before = old ? malloc_usable_size(old) : 0;
    void* block = checked(realloc(old, bytes));
    outside_bytes += malloc_usable_size(block) - before;
    if (outside_bytes > outside_limit) {
        GC_gcollect();
        GC_invoke_finalizers();
        outside_limit = outside_bytes * 2 > FIRST_OUTSIDE_LIMIT ? outside_bytes * 2 : FIRST_OUTSIDE_LIMIT;
    }
    return block;
}

void* zelvo_grow_payloads(int64_t* list, void* storage, int64_t kept, int64_t bytes, int32_t owned) {
    if (owned && storage && !GC_is_heap_ptr(storage)) return outside_block(storage, request(bytes));
    void* header = GC_base(list);
    int outside = bytes >= OUTSIDE_BYTES && header == (void*)(list + ZV_TAG_WORD);
    void* moved = outside ? outside_block(NULL, request(bytes)) : zelvo_alloc_text(bytes);
    memcpy(moved, storage, request(kept));
    if (owned) zelvo_free(storage);
    if (outside) GC_REGISTER_FINALIZER_NO_ORDER(header, free_outside_payloads, NULL, NULL, NULL);
    return moved;
}

void zelvo_collector_add_roots(void* low, void* high) {
    if (!started && waiting_count < MOST_WAITING_ROOTS) {
        waiting_roots[waiting_count].low = low;
        waiting_roots[waiting_count].high = high;
        ++waiting_count;
        return;
    }
    zelvo_collector_start();
    GC_add_roots(low, high);
}

void zelvo_collector_remove_roots(void* low, void* high) {
    if (started) {
        GC_remove_roots(low, high);
        return;
    }
    for (int i = 0; i < waiting_count; ++i)
        if (waiting_roots[i].low == low && waiting_roots[i].high == high) {
            waiting_roots[i] = waiting_roots[--waiting_count];
            return;
        }
}
