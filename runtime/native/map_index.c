// Finding a key in a map in expected constant time. A map's pairs stay in
// the order they were written, which printing and loops follow; beside them,
// in its header, the map keeps an index: an open-addressing table from the
// hash of a key to the position of the first pair with that key. The index
// is built by the first lookup that needs it and catches up with pairs
// appended since; positions stay valid when the pairs' storage grows. Small
// maps are searched pair by pair.

#include <stdint.h>
#include <string.h>

#include "../values/value_kinds.h"
#include "collector.h"

enum { SEARCHED_PAIR_BY_PAIR = 8, FEWEST_SLOTS = 16 };

typedef struct {
    int64_t covered;  // pairs 0 … covered − 1 are in the table
    int64_t mask;     // the number of slots less one; slots are a power of two
    int64_t slots[];  // a pair's position plus one, or 0 for a free slot
} map_index;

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
    map_index* index = zelvo_alloc_text((int64_t)sizeof(map_index) + slots * (int64_t)sizeof(int64_t));
    memset(index->slots, 0, (size_t)slots * sizeof(int64_t));
    index->covered = 0;
    index->mask = slots - 1;
    return index;
}

// A key already in the table keeps its first pair: lookups find the first.
static void add_pair(map_index* index, const int64_t* map, int64_t pair) {
    const char* key = key_of(map, pair);
    for (uint64_t at = hash_of(key) & (uint64_t)index->mask;; at = (at + 1) & (uint64_t)index->mask) {
        int64_t slot = index->slots[at];
        if (slot == 0) {
            index->slots[at] = pair + 1;
            return;
        }
        if (strcmp(key_of(map, slot - 1), key) == 0) return;
    }
}

// Pairs are only ever appended; a table covering more pairs than the map
// holds cannot be trusted, and it is built again.
static map_index* index_of(int64_t* map, int64_t count) {
    map_index* index = (map_index*)(intptr_t)map[ZV_INDEX_WORD];
    if (!index || index->covered > count || 2 * count > index->mask + 1) {
        index = new_index(count);
        map[ZV_INDEX_WORD] = (int64_t)(intptr_t)index;
    }
    while (index->covered < count) add_pair(index, map, index->covered++);
    return index;
}

// The position of the first pair whose key equals `key`, or -1.
int64_t zelvo_map_find(int64_t* map, const char* key) {
    if (!key) return -1;
    int64_t count = map[ZV_COUNT_WORD];
    if (count <= SEARCHED_PAIR_BY_PAIR) return search_pairs(map, count, key);
    map_index* index = index_of(map, count);
    for (uint64_t at = hash_of(key) & (uint64_t)index->mask;; at = (at + 1) & (uint64_t)index->mask) {
        int64_t slot = index->slots[at];
        if (slot == 0) return -1;
        if (strcmp(key_of(map, slot - 1), key) == 0) return slot - 1;
    }
}
