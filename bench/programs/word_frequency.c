// The ten most frequent words of a text file, found as the ஸெல்வோ version
// finds them: split at spaces (in place), counted in a hash table that keeps
// the order words first appeared in, then ten passes for the largest count
// not yet taken (the first word of a tie wins).
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef struct {
    const char* word;
    size_t length;
    long count;
    int taken;
} entry;

static entry* entries;
static long used, room = 1024;
static long* slots;  // entry position plus one, or 0
static size_t mask = (1 << 16) - 1;

static uint64_t hash_of(const char* p, size_t n) {
    uint64_t hash = 14695981039346656037ULL;
    for (size_t i = 0; i < n; ++i) hash = (hash ^ (unsigned char)p[i]) * 1099511628211ULL;
    return hash;
}

static void grow_slots(void) {
    mask = mask * 2 + 1;
    free(slots);
    slots = calloc(mask + 1, sizeof *slots);
    for (long e = 0; e < used; ++e) {
        size_t at = hash_of(entries[e].word, entries[e].length) & mask;
        while (slots[at]) at = (at + 1) & mask;
        slots[at] = e + 1;
    }
}

static void count(const char* word, size_t length) {
    size_t at = hash_of(word, length) & mask;
    for (; slots[at]; at = (at + 1) & mask) {
        entry* e = &entries[slots[at] - 1];
        if (e->length == length && memcmp(e->word, word, length) == 0) {
            e->count++;
            return;
        }
    }
    if (used == room) entries = realloc(entries, (room *= 2) * sizeof *entries);
    entries[used] = (entry){word, length, 1, 0};
    slots[at] = ++used;
    if (2 * (size_t)used > mask) grow_slots();
}

int main(int argc, char** argv) {
    FILE* file = fopen(argv[1], "rb");
    if (!file) return 1;
    fseek(file, 0, SEEK_END);
    long size = ftell(file);
    rewind(file);
    char* text = malloc(size + 1);
    if (fread(text, 1, size, file) != (size_t)size) return 1;
    fclose(file);
    text[size] = 0;
    entries = malloc(room * sizeof *entries);
    slots = calloc(mask + 1, sizeof *slots);
    for (char *p = text, *end = text + size;;) {
        char* space = memchr(p, ' ', end - p);
        if (!space) {
            count(p, end - p);
            break;
        }
        count(p, space - p);
        p = space + 1;
    }
    for (int round = 0; round < 10; ++round) {
        entry* best = NULL;
        long high = 0;
        for (long e = 0; e < used; ++e)
            if (entries[e].count > high && !entries[e].taken) best = &entries[e], high = entries[e].count;
        if (best) best->taken = 1;
        printf("%.*s %ld\n", best ? (int)best->length : 0, best ? best->word : "", high);
    }
    return 0;
}
