/* Reading numbers from texts, replacing and splitting: the text helpers that
   generated code calls by their interface names (__tamil_*), built once with
   the runtime instead of into every module. Each returns new memory and
   leaves its inputs alone; a missing text reads as an empty one. */

#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "../native/collector.h"
#include "value_kinds.h"

static const char* or_empty(const char* text) { return text ? text : ""; }

/* The text with every Tamil digit (௦ to ௯: E0 AF A6 to E0 AF AF) turned into
   its ASCII digit, in `out`, which holds at least strlen(text) + 1 bytes. */
static void ascii_digits(const char* text, char* out) {
    const unsigned char* in = (const unsigned char*)text;
    while (*in) {
        if (in[0] == 0xE0 && in[1] == 0xAF && in[2] >= 0xA6 && in[2] <= 0xAF) {
            *out++ = (char)('0' + (in[2] - 0xA6));
            in += 3;
        } else {
            *out++ = (char)*in++;
        }
    }
    *out = '\0';
}

enum { SHORT_NUMBER = 128 };

/* The number atoll or atof reads once the digits are ASCII; no text reads as 0. */
static double read_number(const char* text, int decimal, int64_t* integer) {
    *integer = 0;
    if (!text) return 0;
    size_t length = strlen(text);
    char short_copy[SHORT_NUMBER];
    char* copy = length < SHORT_NUMBER ? short_copy : (char*)malloc(length + 1);
    if (!copy) zelvo_out_of_memory();
    ascii_digits(text, copy);
    double number = 0;
    if (decimal)
        number = atof(copy);
    else
        *integer = atoll(copy);
    if (copy != short_copy) free(copy);
    return number;
}

int64_t __tamil_atoll(const char* text) {
    int64_t integer;
    read_number(text, 0, &integer);
    return integer;
}

double __tamil_atof(const char* text) {
    int64_t unused;
    return read_number(text, 1, &unused);
}

/* Every occurrence of old replaced by with, left to right without overlaps,
   counted first so that the result is allocated at its exact size. An empty
   old text matches nothing: the result is a copy. */
char* __tamil_str_replace(const char* text, const char* old, const char* with) {
    text = or_empty(text);
    old = or_empty(old);
    with = or_empty(with);
    size_t text_length = strlen(text), old_length = strlen(old), with_length = strlen(with);
    size_t hits = 0;
    if (old_length > 0)
        for (const char* at = strstr(text, old); at; at = strstr(at + old_length, old)) ++hits;
    size_t bytes = text_length - hits * old_length + hits * with_length + 1;
    char* result = (char*)zelvo_alloc_text((int64_t)bytes);
    char* to = result;
    const char* from = text;
    for (size_t i = 0; i < hits; ++i) {
        const char* at = strstr(from, old);
        memcpy(to, from, (size_t)(at - from));
        to += at - from;
        memcpy(to, with, with_length);
        to += with_length;
        from = at + old_length;
    }
    strcpy(to, from);
    return result;
}

enum { BLOCK = 64 };

/* Bit i says whether p[i] is the byte, for the 64 bytes at p. */
static uint64_t hits_in(const char* p, char byte) {
    uint64_t hits = 0;
#ifdef __SSE2__
    __m128i needle = _mm_set1_epi8(byte);
    for (int part = 0; part < BLOCK / 16; ++part) {
        __m128i bytes = _mm_loadu_si128((const __m128i*)(const void*)(p + 16 * part));
        hits |= (uint64_t)(uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, needle)) << (16 * part);
    }
#else
    for (int i = 0; i < BLOCK; ++i) hits |= (uint64_t)(p[i] == byte) << i;
#endif
    return hits;
}

/* How often `byte` is in the text. Byte counters take the compares' −1s,
   at most four a round of 64 bytes, for at most 63 rounds (252, less than
   a byte holds), then are added up. */
static int64_t count_byte(const char* text, size_t length, char byte) {
    int64_t found = 0;
    size_t at = 0;
#ifdef __SSE2__
    const __m128i needle = _mm_set1_epi8(byte);
    while (length - at >= BLOCK) {
        size_t rounds = (length - at) / BLOCK;
        if (rounds > 63) rounds = 63;
        __m128i counts = _mm_setzero_si128();
        for (; rounds > 0; --rounds, at += BLOCK)
            for (int part = 0; part < BLOCK / 16; ++part) {
                __m128i bytes = _mm_loadu_si128((const __m128i*)(const void*)(text + at + 16 * part));
                counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(bytes, needle));
            }
        __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        found += _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
    }
#endif
    for (; at < length; ++at) found += text[at] == byte;
    return found;
}

/* Each `byte` in the text, looked at once, cut to end a piece there, the
   next piece's start kept as list element 1, 2, … The last block is read
   from a copy, never past the text's end. */
static void cut_at_byte(char* text, size_t length, char byte, int64_t* elements) {
    int64_t* piece = elements + ZV_ELEMENT_WORDS;
    for (size_t at = 0; at < length; at += BLOCK) {
        size_t left = length - at;
        uint64_t hits;
        if (left >= BLOCK) {
            hits = hits_in(text + at, byte);
        } else {
            char last[BLOCK] = {0};
            memcpy(last, text + at, left);
            hits = hits_in(last, byte) & ((UINT64_C(1) << left) - 1);
        }
        char* block = text + at;
        for (; hits; hits &= hits - 1, piece += ZV_ELEMENT_WORDS) {
            char* cut = block + (size_t)__builtin_ctzll(hits);
            *cut = '\0';
            piece[0] = ZV_TEXT;
            piece[1] = (int64_t)(intptr_t)(cut + 1);
        }
    }
}

/* The same for a delimiter of several bytes, left to right without overlaps;
   a cut lies behind where the search goes on. */
static int64_t cut_at_text(char* text, const char* delimiter, size_t delimiter_length, int64_t* elements) {
    int64_t found = 0;
    for (char* at = strstr(text, delimiter); at; at = strstr(at + delimiter_length, delimiter)) {
        ++found;
        if (!elements) continue;
        *at = '\0';
        elements[ZV_ELEMENT_WORDS * found] = ZV_TEXT;
        elements[ZV_ELEMENT_WORDS * found + 1] = (int64_t)(intptr_t)(at + delimiter_length);
    }
    return found;
}

/* The pieces of the text between occurrences of the delimiter, as a list of
   texts; the last piece is always there, so there is one piece more than
   delimiters. Each delimiter's first byte in `text` becomes the end of a
   piece, and the pieces are texts inside it. The list is one allocation,
   sized to fit as a block that appends can grow, and every word of it is
   written here, so the collector need not clear it. An empty delimiter
   matches nothing: one piece. */
static int64_t* split_in_place(char* text, size_t length, const char* delimiter) {
    delimiter = or_empty(delimiter);
    size_t delimiter_length = strlen(delimiter);
    int64_t pieces = 1;
    if (delimiter_length == 1)
        pieces += count_byte(text, length, delimiter[0]);
    else if (delimiter_length > 1)
        pieces += cut_at_text(text, delimiter, delimiter_length, NULL);
    int64_t room = ZV_ELEMENT_WORDS * pieces;
    int64_t* raw = (int64_t*)zelvo_alloc_uncleared((ZV_LIST_HEADER_WORDS + room) * (int64_t)sizeof(int64_t));
    int64_t* list = raw - ZV_TAG_WORD;
    int64_t* elements = raw + ZV_LIST_HEADER_WORDS;
    list[ZV_TAG_WORD] = ZV_LIST_TAG;
    list[ZV_COUNT_WORD] = pieces;
    list[ZV_ROOM_WORD] = room;
    list[ZV_ELEMENTS_WORD] = (int64_t)(intptr_t)elements;
    list[ZV_FORM_WORD] = ZV_FORM_PAIRS;
    elements[0] = ZV_TEXT;
    elements[1] = (int64_t)(intptr_t)text;
    if (delimiter_length == 1)
        cut_at_byte(text, length, delimiter[0], elements);
    else if (delimiter_length > 1)
        cut_at_text(text, delimiter, delimiter_length, elements);
    return list;
}

/* The text is copied once into memory that holds no addresses and cut there. */
int64_t* __tamil_str_split(const char* text, const char* delimiter) {
    text = or_empty(text);
    size_t length = strlen(text);
    char* copy = (char*)zelvo_alloc_text((int64_t)length + 1);
    memcpy(copy, text, length + 1);
    return split_in_place(copy, length, delimiter);
}

/* A text that nothing else holds (a file just read) is cut where it lies. */
int64_t* __tamil_str_split_fresh(char* text, const char* delimiter) {
    if (!text) return __tamil_str_split(text, delimiter);
    return split_in_place(text, strlen(text), delimiter);
}
