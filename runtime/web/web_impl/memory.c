// Memory of a page, and the Sleep of generated code.
//
// A page runs for days, and generated code frees nothing: what a frame
// allocates (joined texts, numbers written out, lists) comes from the frame
// arena, which is emptied when the frame ends. Nothing that generated code
// holds outlives its frame: widgets keep no variables between frames, and
// whatever must last (named state, anchors, the page's own records) is
// copied by the runtime part that keeps it. What is allocated outside a frame
// (the logic section that main runs, replies arriving between frames) comes
// from the C library and lasts as long as the page.

#include <emscripten.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "../../native/collector.h"
#include "web_runtime.h"

// A chunk of the arena; its blocks follow the header. Every block starts
// with its size, so that a block can grow, and keeps one spare byte for the
// terminating NUL that text writers add.
typedef struct Chunk {
    struct Chunk* next;
    size_t size;  // bytes after the header
    size_t used;
} Chunk;

typedef struct {
    uint64_t size;  // the block's bytes as asked, without the spare one
} BlockHead;

enum { FIRST_CHUNK = 256 << 10, LARGEST_STEP = 16 << 20, ALIGNMENT = 8 };

static Chunk* g_first_chunk;
static Chunk* g_current_chunk;
static int g_in_frame;

// Texts the runtime stopped keeping while a frame may still hold them.
static void** g_released;
static int g_released_count;
static int g_released_capacity;

// The page says so over the canvas and in the console, its frames stop, and
// the program ends: a page that cannot go on never freezes without a word.
_Noreturn void zelvo_out_of_memory(void) {
    zelvo_js_out_of_memory();
    exit(1);
}

static void* checked(void* block) {
    if (!block) zelvo_out_of_memory();
    return block;
}

// A negative or unaddressable size is a request no memory can meet.
static size_t request(int64_t bytes) {
    if (bytes < 0 || (uint64_t)bytes > SIZE_MAX - 64) zelvo_out_of_memory();
    return (size_t)bytes;
}

static size_t aligned(size_t bytes) { return (bytes + ALIGNMENT - 1) & ~(size_t)(ALIGNMENT - 1); }

static unsigned char* chunk_data(Chunk* chunk) { return (unsigned char*)chunk + aligned(sizeof(Chunk)); }

static Chunk* new_chunk(size_t size) {
    if (size > SIZE_MAX - aligned(sizeof(Chunk))) zelvo_out_of_memory();
    Chunk* chunk = checked(malloc(aligned(sizeof(Chunk)) + size));
    chunk->next = NULL;
    chunk->size = size;
    chunk->used = 0;
    return chunk;
}

static Chunk* chunk_holding(const void* block) {
    const unsigned char* at = block;
    for (Chunk* chunk = g_first_chunk; chunk; chunk = chunk->next)
        if (at >= chunk_data(chunk) && at < chunk_data(chunk) + chunk->size) return chunk;
    return NULL;
}

// The next chunk after the current one that has room, or a new one put
// there, each new chunk twice the last (up to a step) or as large as asked.
static Chunk* chunk_with_room(size_t need) {
    Chunk* current = g_current_chunk;
    if (current && current->size - current->used >= need) return current;
    if (current && current->next && current->next->used == 0 && current->next->size >= need) return current->next;
    size_t size = FIRST_CHUNK;
    if (current) size = current->size < LARGEST_STEP ? current->size * 2 : current->size;
    if (size < need) size = need;
    Chunk* chunk = new_chunk(size);
    if (!current) {
        g_first_chunk = chunk;
    } else {
        chunk->next = current->next;
        current->next = chunk;
    }
    return chunk;
}

static void* arena_alloc(size_t bytes) {
    size_t need = aligned(sizeof(BlockHead) + bytes + 1);
    Chunk* chunk = chunk_with_room(need);
    g_current_chunk = chunk;
    BlockHead* head = (BlockHead*)(chunk_data(chunk) + chunk->used);
    chunk->used += need;
    head->size = bytes;
    return head + 1;
}

static void* arena_realloc(Chunk* chunk, void* block, size_t bytes) {
    BlockHead* head = (BlockHead*)block - 1;
    size_t old = (size_t)head->size;
    size_t start = (size_t)((unsigned char*)head - chunk_data(chunk));
    // The last block of the current chunk grows where it stands.
    if (chunk == g_current_chunk && start + aligned(sizeof(BlockHead) + old + 1) == chunk->used &&
        start + aligned(sizeof(BlockHead) + bytes + 1) <= chunk->size) {
        chunk->used = start + aligned(sizeof(BlockHead) + bytes + 1);
        head->size = bytes;
        return block;
    }
    void* moved = arena_alloc(bytes);
    memcpy(moved, block, old < bytes ? old : bytes);
    return moved;
}

void* zelvo_alloc_text(int64_t bytes) {
    size_t size = request(bytes);
    if (g_in_frame) return arena_alloc(size);
    return checked(malloc(size + 1));
}

// Cleared, as the native allocator's: generated code does not clear blocks again.
void* zelvo_alloc(int64_t bytes) {
    void* block = zelvo_alloc_text(bytes);
    memset(block, 0, (size_t)bytes);
    return block;
}

void* zelvo_alloc_uncleared(int64_t bytes) { return zelvo_alloc_text(bytes); }

// The page's name for the same memory (lists, maps and text buffers).
void* zelvo_malloc(int64_t size) { return zelvo_alloc(size); }

void* zelvo_realloc(void* block, int64_t bytes) {
    size_t size = request(bytes);
    if (!block) return zelvo_alloc_text(bytes);
    Chunk* chunk = g_in_frame ? chunk_holding(block) : NULL;
    if (chunk) return arena_realloc(chunk, block, size);
    return checked(realloc(block, size + 1));
}

void* zelvo_grow_payloads(int64_t* list, void* storage, int64_t kept, int64_t bytes, int32_t owned) {
    (void)list;
    void* moved = zelvo_alloc_text(bytes);
    if (request(kept)) memcpy(moved, storage, (size_t)kept);  // storage is null for a list made empty
    if (owned) zelvo_free(storage);
    return moved;
}

void zelvo_free_payloads(void* payloads) { zelvo_free(payloads); }

// A block of the frame goes with its frame.
void zelvo_free(void* block) {
    if (!block || chunk_holding(block)) return;
    free(block);
}

char* zelvo_copy_text(const char* text) {
    if (!text) text = "";
    size_t length = strlen(text);
    char* copy = checked(malloc(length + 1));
    memcpy(copy, text, length + 1);
    return copy;
}

char* zelvo_program_text(const char* text) {
    if (!text) text = "";
    size_t length = strlen(text);
    char* copy = zelvo_alloc_text((int64_t)length);
    memcpy(copy, text, length + 1);
    return copy;
}

void zelvo_release_later(void* kept) {
    if (!kept) return;
    if (g_released_count == g_released_capacity) {
        int capacity = g_released_capacity ? g_released_capacity * 2 : 16;
        g_released = checked(realloc(g_released, (size_t)capacity * sizeof(void*)));
        g_released_capacity = capacity;
    }
    g_released[g_released_count++] = kept;
}

void zelvo_frame_memory_begin(void) { g_in_frame = 1; }

// Chunks the frame did not touch go back to the C library, so that one
// large frame does not hold its memory for ever; the first stays.
void zelvo_frame_memory_end(void) {
    g_in_frame = 0;
    for (int i = 0; i < g_released_count; i++) free(g_released[i]);
    g_released_count = 0;
    Chunk* kept = g_first_chunk;
    if (!kept) return;
    Chunk** link = &kept->next;
    while (*link) {
        Chunk* chunk = *link;
        if (chunk->used == 0) {
            *link = chunk->next;
            free(chunk);
        } else {
            chunk->used = 0;
            link = &chunk->next;
        }
    }
    kept->used = 0;
    g_current_chunk = kept;
}

// A page cannot block; the wait holds the frame for that long, as on the
// native road it holds the program. Negative waits are no wait.
void Sleep(int64_t milliseconds) {
    if (milliseconds <= 0) return;
    double until = emscripten_get_now() + (double)milliseconds;
    while (emscripten_get_now() < until) {
    }
}
