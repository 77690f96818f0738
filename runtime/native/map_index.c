// Finding a key in a map in expected constant time. A map's pairs stay in
// the order they were written, which printing and loops follow; beside them,
// in its header, the map keeps an index: an open-addressing table from the
// hash of a key to the position of the first pair with that key. The index
// is built by the first lookup that needs it and catches up with pairs
// appended since; positions stay valid when the pairs' storage grows. Small
// maps are searched pair by pair.
//
// A slot keeps the top of its key's hash and the key's length beside the
// pair's position, so a look-up hashes its key once and compares bytes only
// with a key of its length whose hash agrees: almost always the one it is
// looking for, and then once, knowing where both end. The top of the hash
// also chooses the slot, so a growing table moves its slots without reading
// or hashing a key again, up to 2^24 slots; a larger one hashes its keys anew.

#include <stdint.h>
#include <string.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "../values/value_kinds.h"
#include "collector.h"

// Key bytes are read by words, the length from aligned blocks that may pass
// a key's end (length_of): none of that is checked in a sanitized build.
#define READS_PAST_THE_END __attribute__((no_sanitize("address")))

enum { SEARCHED_PAIR_BY_PAIR = 8, FEWEST_SLOTS = 16 };

typedef struct {
    int64_t covered;   // pairs 0 … covered − 1 are in the table
    int64_t mask;      // the number of slots less one; slots are a power of two
    uint64_t slots[];  // hash, length, a pair's position plus one (bits 40–63, 32–39, 0–31); 0 for a free slot
} map_index;

static const uint64_t POSITION_BITS = 0xFFFFFFFFu;
static const int HASH_SHIFT = 40;
// A length of this many bytes or more is kept as this: such keys compare as texts.
static const uint64_t LONG_KEY = 0xFF;
static const int64_t MOST_MOVED_MASK = (1 << 24) - 1;

// The hash's top and the key's length, as a slot keeps them.
static uint64_t tag_of(uint64_t hash, size_t length) {
    uint64_t kept = length < LONG_KEY ? length : LONG_KEY;
    return (hash >> HASH_SHIFT << HASH_SHIFT) | kept << 32;
}

static uint64_t slot_for(uint64_t tag, int64_t pair) { return tag | (uint64_t)(pair + 1); }
static int64_t pair_in(uint64_t slot) { return (int64_t)(slot & POSITION_BITS) - 1; }
static int same_tag(uint64_t slot, uint64_t tag) { return ((slot ^ tag) >> 32) == 0; }

// The top of the hash and then its low bits, so that a table of up to
// 2^24 slots is chosen by what its slots keep.
static uint64_t first_slot(uint64_t hash, int64_t mask) {
    return (hash >> HASH_SHIFT | hash << (64 - HASH_SHIFT)) & (uint64_t)mask;
}

// A missing key is in the table as the empty text, so only a look-up of no
// bytes can meet its tag, and that compares nothing: probes take keys as stored.
static const char* stored_key(const int64_t* map, int64_t pair) {
    return (const char*)(intptr_t)zv_elements(map)[ZV_PAIR_WORDS * pair];
}

static const char* key_of(const int64_t* map, int64_t pair) {
    const char* key = stored_key(map, pair);
    return key ? key : "";
}

static uint64_t read_word(const unsigned char* p) {
    uint64_t word;
    memcpy(&word, p, sizeof word);
    return word;
}

static uint64_t read_half(const unsigned char* p) {
    uint32_t half;
    memcpy(&half, p, sizeof half);
    return half;
}

// Both halves of the full product, so every bit of the word reaches every
// bit of the hash in one multiply.
static uint64_t fold(uint64_t hash, uint64_t word) {
    unsigned __int128 product = (unsigned __int128)(hash ^ word) * 0xFF51AFD7ED558CCDULL;
    return (uint64_t)product ^ (uint64_t)(product >> 64);
}

// A key's length, sixteen bytes at a time from the aligned block that holds
// its first byte, with no call: an aligned block never reaches into a page
// the key does not touch, so the bytes read past its end are harmless.
static inline READS_PAST_THE_END size_t length_of(const char* key) {
#ifdef __SSE2__
    uintptr_t start = (uintptr_t)key;
    const __m128i* block = (const __m128i*)(start & ~(uintptr_t)15);
    const __m128i zero = _mm_setzero_si128();
    uint32_t ends = (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_load_si128(block), zero)) >> (start & 15);
    if (ends) return (size_t)__builtin_ctz(ends);
    for (;;) {
        ++block;
        ends = (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_load_si128(block), zero));
        if (ends) return (size_t)((uintptr_t)block - start) + (size_t)__builtin_ctz(ends);
    }
#else
    return strlen(key);
#endif
}

// Eight bytes at a time, given the length: a key of a few words costs a few
// multiplies, not one per byte. The last word overlaps the one before it,
// and a key of fewer than eight bytes is read as overlapping halves or as
// single bytes, never past its end. The final mix spreads every byte over
// the top bits, which choose the slot and which the slot keeps.
static inline __attribute__((always_inline)) READS_PAST_THE_END uint64_t hash_of(const char* key, size_t n) {
    const unsigned char* p = (const unsigned char*)key;
    uint64_t hash = 0x9E3779B97F4A7C15ULL ^ n;
    if (n >= 8) {
        const unsigned char* last = p + n - 8;
        for (; p < last; p += 8) hash = fold(hash, read_word(p));
        hash = fold(hash, read_word(last));
    } else if (n >= 4)
        hash = fold(hash, read_half(p) | read_half(p + n - 4) << 32);
    else if (n > 0)
        hash = fold(hash, (uint64_t)p[0] << 16 | (uint64_t)p[n >> 1] << 8 | p[n - 1]);
    hash *= 0xC4CEB9FE1A85EC53ULL;
    return hash ^ (hash >> 29);
}

// Whether two keys of `n` bytes are the same: words, the last two
// overlapping, rather than a loop over bytes.
static inline __attribute__((always_inline)) READS_PAST_THE_END int same_bytes(const char* a, const char* b, size_t n) {
    const unsigned char* x = (const unsigned char*)a;
    const unsigned char* y = (const unsigned char*)b;
    if (n >= 8) {
        for (size_t at = 0; at + 8 < n; at += 8)
            if (read_word(x + at) != read_word(y + at)) return 0;
        return read_word(x + n - 8) == read_word(y + n - 8);
    }
    if (n >= 4) return ((read_half(x) ^ read_half(y)) | (read_half(x + n - 4) ^ read_half(y + n - 4))) == 0;
    return n == 0 || (x[0] == y[0] && x[n >> 1] == y[n >> 1] && x[n - 1] == y[n - 1]);
}

// A slot's key against one of `n` bytes whose tag it carries: of the same
// length, unless both are long.
static inline READS_PAST_THE_END int is_key(const char* stored, const char* key, size_t n) {
    return (n < LONG_KEY || length_of(stored) == n) && same_bytes(stored, key, n);
}

static __attribute__((noinline)) int64_t search_pairs(const int64_t* map, int64_t count, const char* key) {
    for (int64_t pair = 0; pair < count; ++pair)
        if (strcmp(key_of(map, pair), key) == 0) return pair;
    return -1;
}

// At most half the slots are used. The table holds no addresses, so the
// collector need not scan it.
static map_index* new_index(int64_t pairs) {
    int64_t slots = FEWEST_SLOTS;
    while (slots < 2 * pairs) slots *= 2;
    map_index* index = zelvo_alloc_text((int64_t)sizeof(map_index) + slots * (int64_t)sizeof(uint64_t));
    memset(index->slots, 0, (size_t)slots * sizeof(uint64_t));
    index->covered = 0;
    index->mask = slots - 1;
    return index;
}

static void place(map_index* index, uint64_t slot) {
    uint64_t at = first_slot(slot, index->mask);
    while (index->slots[at]) at = (at + 1) & (uint64_t)index->mask;
    index->slots[at] = slot;
}

// Every key in the old table is distinct, so its slots move as they are,
// while what they keep of the hash chooses among the new slots; past that,
// the new table covers nothing yet and is filled from the keys.
static map_index* grown(const map_index* old, int64_t pairs) {
    map_index* index = new_index(pairs);
    if (index->mask > MOST_MOVED_MASK) return index;
    index->covered = old->covered;
    for (int64_t at = 0; at <= old->mask; ++at)
        if (old->slots[at]) place(index, old->slots[at]);
    return index;
}

// Where `key`'s slot is in the table, or the free slot where it would go.
static inline READS_PAST_THE_END uint64_t place_of(const map_index* index, const int64_t* map,
                                                               const char* key, size_t n, uint64_t hash) {
    uint64_t tag = tag_of(hash, n);
    for (uint64_t at = first_slot(hash, index->mask);; at = (at + 1) & (uint64_t)index->mask) {
        uint64_t slot = index->slots[at];
        if (slot == 0 || (same_tag(slot, tag) && is_key(stored_key(map, pair_in(slot)), key, n))) return at;
    }
}

// A key already in the table keeps its first pair: lookups find the first.
static READS_PAST_THE_END void add_pair(map_index* index, const int64_t* map, int64_t pair) {
    const char* key = key_of(map, pair);
    size_t n = strlen(key);
    uint64_t hash = hash_of(key, n);
    uint64_t at = place_of(index, map, key, n, hash);
    if (!index->slots[at]) index->slots[at] = slot_for(tag_of(hash, n), pair);
}

// Pairs are only ever appended; a count below what the table covers means
// the table is not this block's, and it is built again. Out of line, so a
// look-up in a map whose table is up to date stays short.
static __attribute__((noinline)) READS_PAST_THE_END map_index* caught_up(int64_t* map, int64_t count) {
    map_index* index = (map_index*)(intptr_t)map[ZV_INDEX_WORD];
    if (!index || index->covered > count)
        index = new_index(count);
    else if (2 * count > index->mask + 1)
        index = grown(index, count);
    map[ZV_INDEX_WORD] = (int64_t)(intptr_t)index;
    while (index->covered < count) add_pair(index, map, index->covered++);
    return index;
}

static inline READS_PAST_THE_END int64_t find_in(const map_index* index, const int64_t* map, const char* key) {
    size_t n = length_of(key);
    uint64_t slot = index->slots[place_of(index, map, key, n, hash_of(key, n))];
    return slot ? pair_in(slot) : -1;
}

static __attribute__((noinline)) READS_PAST_THE_END int64_t find_caught_up(int64_t* map, int64_t count,
                                                                              const char* key) {
    return find_in(caught_up(map, count), map, key);
}

// The position of the first pair whose key equals `key`, or -1. A map of
// more pairs than a slot can number is searched pair by pair. With a table
// up to date it calls nothing.
READS_PAST_THE_END int64_t zelvo_map_find(int64_t* map, const char* key) {
    if (!key) return -1;
    int64_t count = map[ZV_COUNT_WORD];
    if (count <= SEARCHED_PAIR_BY_PAIR || count >= (int64_t)POSITION_BITS) return search_pairs(map, count, key);
    const map_index* index = (const map_index*)(intptr_t)map[ZV_INDEX_WORD];
    if (!index || index->covered != count) return find_caught_up(map, count, key);
    return find_in(index, map, key);
}
