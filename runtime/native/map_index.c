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
// hash agrees: almost always the one it is looking for.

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

static const char* key_of(const int64_t* map, int64_t pair) {
    const char* key = (const char*)(intptr_t)zv_elements(map)[ZV_PAIR_WORDS * pair];
    return key ? key : "";
}

// FNV-1a over the key's bytes.
static uint64_t hash_of(const char* key) {
    uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char* p = (const unsigned char*)key; *p; ++p) hash = (hash ^ *p) * 1099511628211ULL;
    return hash;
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

// A key already in the table keeps its first pair: lookups find the first.
static void add_pair(map_index* index, const int64_t* map, int64_t pair) {
    const char* key = key_of(map, pair);
    uint64_t hash = hash_of(key);
    for (uint64_t at = hash & (uint64_t)index->mask;; at = (at + 1) & (uint64_t)index->mask) {
        uint64_t slot = index->slots[at];
        if (slot == 0) {
            index->slots[at] = slot_for(hash, pair);
            return;
        }
        if (same_hash(slot, hash) && strcmp(key_of(map, pair_in(slot)), key) == 0) return;
    }
}

// Pairs are only ever appended; a count below what the table covers means
// the table is not this block's, and it is built again.
static map_index* index_of(int64_t* map, int64_t count) {
    map_index* index = (map_index*)(intptr_t)map[ZV_INDEX_WORD];
    if (!index || index->covered > count || 2 * count > index->mask + 1) {
        index = new_index(count);
        map[ZV_INDEX_WORD] = (int64_t)(intptr_t)index;
    }
    while (index->covered < count) add_pair(index, map, index->covered++);
    return index;
}

// The position of the first pair whose key equals `key`, or -1. A map of
// more pairs than a slot can number is searched pair by pair.
int64_t zelvo_map_find(int64_t* map, const char* key) {
    if (!key) return -1;
    int64_t count = map[ZV_COUNT_WORD];
    if (count <= SEARCHED_PAIR_BY_PAIR || count >= (int64_t)POSITION_BITS) return search_pairs(map, count, key);
    map_index* index = index_of(map, count);
    uint64_t hash = hash_of(key);
    for (uint64_t at = hash & (uint64_t)index->mask;; at = (at + 1) & (uint64_t)index->mask) {
        uint64_t slot = index->slots[at];
        if (slot == 0) return -1;
        if (same_hash(slot, hash) && strcmp(key_of(map, pair_in(slot)), key) == 0) return pair_in(slot);
    }
}
