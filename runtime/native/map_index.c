// Finding a key in a map in expected constant time. A map's pairs stay in
// the order they were written, which printing and loops follow; beside them,
// in its header, the map keeps an index: an open-addressing table from the
// hash of a key to the position of the first pair with that key. The index
// is built by the first lookup that needs it and catches up with pairs
// appended since; positions stay valid when the pairs' storage grows. Small
// maps are searched pair by pair.
//
// A slot keeps the high half of its key's hash beside the pair's position,
// so a look-up hashes its key once and compares bytes only with a key whose
// hash agrees: almost always the one it is looking for. That half also
// chooses the slot, so a growing table moves its slots without reading or
// hashing a key again.

#include <stdint.h>
#include <string.h>

#include "../values/value_kinds.h"
#include "collector.h"

enum { SEARCHED_PAIR_BY_PAIR = 8, FEWEST_SLOTS = 16 };

typedef struct {
    int64_t covered;   // pairs 0 … covered − 1 are in the table
    int64_t mask;      // the number of slots less one; slots are a power of two
    uint64_t slots[];  // the key's hash above, a pair's position plus one below; 0 for a free slot
} map_index;

static const uint64_t POSITION_BITS = 0xFFFFFFFFu;

static uint64_t slot_for(uint64_t hash, int64_t pair) { return (hash & ~POSITION_BITS) | (uint64_t)(pair + 1); }
static int64_t pair_in(uint64_t slot) { return (int64_t)(slot & POSITION_BITS) - 1; }
static int same_hash(uint64_t slot, uint64_t hash) { return ((slot ^ hash) & ~POSITION_BITS) == 0; }
static uint64_t first_slot(uint64_t hash, int64_t mask) { return (hash >> 32) & (uint64_t)mask; }

static const char* key_of(const int64_t* map, int64_t pair) {
    const char* key = (const char*)(intptr_t)zv_elements(map)[ZV_PAIR_WORDS * pair];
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

static uint64_t fold(uint64_t hash, uint64_t word) {
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDULL;
    return hash ^ (hash >> 32);
}

// Eight bytes at a time, after the length (strlen is vectorised): a key of
// a few words costs a few multiplies, not one per byte. The last 1 to 7
// bytes are read as overlapping halves, never past the key's end. The final
// mix spreads every byte over the low bits, which choose the slot, and the
// high ones, which the slot keeps.
static inline __attribute__((always_inline)) uint64_t hash_of(const char* key) {
    const unsigned char* p = (const unsigned char*)key;
    size_t n = strlen(key);
    uint64_t hash = 0x9E3779B97F4A7C15ULL ^ n;
    for (; n >= 8; n -= 8, p += 8) hash = fold(hash, read_word(p));
    if (n >= 4)
        hash = fold(hash, read_half(p) | read_half(p + n - 4) << 32);
    else if (n > 0)
        hash = fold(hash, (uint64_t)p[0] << 16 | (uint64_t)p[n >> 1] << 8 | p[n - 1]);
    hash *= 0xC4CEB9FE1A85EC53ULL;
    return hash ^ (hash >> 29);
}

static int64_t search_pairs(const int64_t* map, int64_t count, const char* key) {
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

// Every key in the old table is distinct, so its slots move as they are.
static map_index* grown(const map_index* old, int64_t pairs) {
    map_index* index = new_index(pairs);
    index->covered = old->covered;
    for (int64_t at = 0; at <= old->mask; ++at)
        if (old->slots[at]) place(index, old->slots[at]);
    return index;
}

// A key already in the table keeps its first pair: lookups find the first.
static void add_pair(map_index* index, const int64_t* map, int64_t pair) {
    const char* key = key_of(map, pair);
    uint64_t hash = hash_of(key);
    for (uint64_t at = first_slot(hash, index->mask);; at = (at + 1) & (uint64_t)index->mask) {
        uint64_t slot = index->slots[at];
        if (slot == 0) {
            index->slots[at] = slot_for(hash, pair);
            return;
        }
        if (same_hash(slot, hash) && strcmp(key_of(map, pair_in(slot)), key) == 0) return;
    }
}

// Pairs are only ever appended; a count below what the table covers means
// the table is not this block's, and it is built again. Out of line, so a
// look-up in a map whose table is up to date stays short.
static __attribute__((noinline)) map_index* caught_up(int64_t* map, int64_t count) {
    map_index* index = (map_index*)(intptr_t)map[ZV_INDEX_WORD];
    if (!index || index->covered > count)
        index = new_index(count);
    else if (2 * count > index->mask + 1)
        index = grown(index, count);
    map[ZV_INDEX_WORD] = (int64_t)(intptr_t)index;
    while (index->covered < count) add_pair(index, map, index->covered++);
    return index;
}

// The position of the first pair whose key equals `key`, or -1. A map of
// more pairs than a slot can number is searched pair by pair.
int64_t zelvo_map_find(int64_t* map, const char* key) {
    if (!key) return -1;
    int64_t count = map[ZV_COUNT_WORD];
    if (count <= SEARCHED_PAIR_BY_PAIR || count >= (int64_t)POSITION_BITS) return search_pairs(map, count, key);
    map_index* index = (map_index*)(intptr_t)map[ZV_INDEX_WORD];
    if (!index || index->covered != count) index = caught_up(map, count);
    uint64_t hash = hash_of(key);
    for (uint64_t at = first_slot(hash, index->mask);; at = (at + 1) & (uint64_t)index->mask) {
        uint64_t slot = index->slots[at];
        if (slot == 0) return -1;
        if (same_hash(slot, hash) && strcmp(key_of(map, pair_in(slot)), key) == 0) return pair_in(slot);
    }
}
