// The collector behind every allocation of generated code. Values are plain
// words and blocks are reached through interior addresses (a list value
// points at its count word, a text may be a pointer into a larger buffer), so
// every interior address keeps its block alive.

#define _GNU_SOURCE  // mremap

#include "collector.h"

#include <gc/gc.h>
#include <gc/gc_inline.h>
#include <gc/gc_mark.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>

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
// Blocks scanned whole, as GC_MALLOC's, that are handed out as they are.
static unsigned uncleared_kind;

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
    uncleared_kind = GC_new_kind(GC_new_free_list(), GC_DS_LENGTH, 1, 0);
    for (int i = 0; i < waiting_count; ++i) GC_add_roots(waiting_roots[i].low, waiting_roots[i].high);
    waiting_count = 0;
}

// Small blocks that may hold addresses come from free lists of our own, one
// per size, each refilled with a heap block's worth of objects at once: the
// collector's entry point looks up the calling thread and its lists on every
// call, which doubled the cost of making a small list. Only the thread that
// runs the program allocates. The lists sit in static data, which the
// collector scans, so the objects waiting on them stay reserved through the
// links in their first words (why blocks that are never scanned, texts,
// cannot wait on such a list).
static void* small_free[GC_TINY_FREELISTS];

// Granules a request takes: one byte more, for the address just past a
// block that interior pointers allow.
static size_t granules_of(int64_t bytes) { return ((size_t)bytes + GC_GRANULE_BYTES) / GC_GRANULE_BYTES; }

static void* take(void** list) {
    void* block = *list;
    *list = *(void**)block;
    *(void**)block = NULL;  // the rest came cleared
    return block;
}

// Kept out of line, so that taking a block from a list needs no frame.
static __attribute__((noinline)) void* refill(size_t granules) {
    if (!started) zelvo_collector_start();
    GC_generic_malloc_many(granules * GC_GRANULE_BYTES, GC_I_NORMAL, &small_free[granules]);
    checked(small_free[granules]);
    return take(&small_free[granules]);
}

static void* small_block(size_t granules) {
    if (__builtin_expect(!small_free[granules], 0)) return refill(granules);
    return take(&small_free[granules]);
}

static __attribute__((noinline)) void* large_block(int64_t bytes) {
    if (!started) zelvo_collector_start();
    return checked(GC_MALLOC(request(bytes)));
}

// The first allocation starts the collector, on the thread that runs the program.
// The block comes cleared: generated code builds lists, maps and objects on it as is.
void* zelvo_alloc(int64_t bytes) {
    if (__builtin_expect(bytes >= 0 && granules_of(bytes) < GC_TINY_FREELISTS, 1))
        return small_block(granules_of(bytes));
    return large_block(bytes);
}

static void advise_huge_pages(char* block, int64_t bytes);

void* zelvo_alloc_text(int64_t bytes) {
    if (__builtin_expect(!started, 0)) zelvo_collector_start();
    return checked(GC_MALLOC_ATOMIC(request(bytes)));
}

void* zelvo_alloc_uncleared(int64_t bytes) {
    if (__builtin_expect(!started, 0)) zelvo_collector_start();
    char* block = checked(GC_generic_malloc(request(bytes), (int)uncleared_kind));
    advise_huge_pages(block, bytes);
    return block;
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

// Payloads of a big list live in mappings of their own, outside the
// collector's heap, and go with the list's header. Growing one remaps its
// pages instead of copying them, and the kernel backs it with 2 MiB pages
// where it can: filling a fresh page costs a fault, and this machine's
// faults cost tens of microseconds, so 4 KiB pages made the faults dearer
// than the appends. A mapping starts with its size; the payloads follow. The
// collector does not see that memory, so it is counted here and a collection
// is asked for when it has doubled.
enum { OUTSIDE_BYTES = 1 << 20, FIRST_OUTSIDE_LIMIT = 64 << 20 };
enum { HUGE_PAGE = 2 << 20, MAPPING_HEAD = 64 };
static size_t outside_bytes, outside_limit = FIRST_OUTSIDE_LIMIT;

static size_t* mapping_of(void* payloads) { return (size_t*)((char*)payloads - MAPPING_HEAD); }

static size_t mapping_bytes(size_t payload_bytes) {
    if (payload_bytes > SIZE_MAX - MAPPING_HEAD - HUGE_PAGE) zelvo_out_of_memory();
    return (payload_bytes + MAPPING_HEAD + HUGE_PAGE - 1) & ~(size_t)(HUGE_PAGE - 1);
}

// A big block from the heap that its caller fills at once (the pieces of a
// split) faults once per 2 MiB of it, as payloads do.
static void advise_huge_pages(char* block, int64_t bytes) {
    if (bytes < 2 * HUGE_PAGE) return;
    char* first = (char*)(((uintptr_t)block + HUGE_PAGE - 1) & ~(uintptr_t)(HUGE_PAGE - 1));
    madvise(first, (size_t)(block + bytes - first) & ~(size_t)(HUGE_PAGE - 1), MADV_HUGEPAGE);
}

// A new mapping starts on a 2 MiB boundary, so that every 2 MiB of it can be one page.
static char* new_mapping(size_t bytes) {
    char* area = mmap(NULL, bytes + HUGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) zelvo_out_of_memory();
    char* start = (char*)(((uintptr_t)area + HUGE_PAGE - 1) & ~(uintptr_t)(HUGE_PAGE - 1));
    if (start > area) munmap(area, (size_t)(start - area));
    size_t after = (size_t)(area + bytes + HUGE_PAGE - (start + bytes));
    if (after) munmap(start + bytes, after);
    return start;
}

static void release_outside(void* payloads) {
    size_t* mapping = mapping_of(payloads);
    size_t size = *mapping;
    outside_bytes = outside_bytes > size ? outside_bytes - size : 0;
    munmap(mapping, size);
}

void zelvo_free_payloads(void* payloads) {
    if (!payloads) return;
    if (GC_is_heap_ptr(payloads))
        GC_FREE(payloads);
    else
        release_outside(payloads);
}

static void free_outside_payloads(void* header, void* unused) {
    (void)unused;
    int64_t* list = (int64_t*)header - ZV_TAG_WORD;
    void* storage = zv_elements(list);
    if (storage && !GC_is_heap_ptr(storage)) release_outside(storage);
}

// Payloads of at least `bytes`, keeping those of `old` (a mapping, or none).
static void* outside_block(void* old, size_t bytes) {
    size_t wanted = mapping_bytes(bytes);
    size_t before = old ? *mapping_of(old) : 0;
    char* mapping;
    if (!old) {
        mapping = new_mapping(wanted);
    } else if (wanted <= before) {
        return old;
    } else {
        mapping = mremap(mapping_of(old), before, wanted, MREMAP_MAYMOVE);
        if (mapping == MAP_FAILED) zelvo_out_of_memory();
    }
    madvise(mapping, wanted, MADV_HUGEPAGE);
    *(size_t*)mapping = wanted;
    outside_bytes += wanted - before;
    if (outside_bytes > outside_limit) {
        GC_gcollect();
        GC_invoke_finalizers();
        outside_limit = outside_bytes * 2 > FIRST_OUTSIDE_LIMIT ? outside_bytes * 2 : FIRST_OUTSIDE_LIMIT;
    }
    return mapping + MAPPING_HEAD;
}

void* zelvo_grow_payloads(int64_t* list, void* storage, int64_t kept, int64_t bytes, int32_t owned) {
    if (owned && storage && !GC_is_heap_ptr(storage)) return outside_block(storage, request(bytes));
    void* header = GC_base(list);
    int outside = bytes >= OUTSIDE_BYTES && header == (void*)(list + ZV_TAG_WORD);
    void* moved = outside ? outside_block(NULL, request(bytes)) : zelvo_alloc_text(bytes);
    if (request(kept)) memcpy(moved, storage, (size_t)kept);  // storage is null for a list made empty
    if (owned) zelvo_free_payloads(storage);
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
