/* Reading numbers from texts, replacing and splitting: the text helpers that
   generated code calls by their interface names (__tamil_*), built once with
   the runtime instead of into every module. Each returns new memory and
   leaves its inputs alone; a missing text reads as an empty one. */

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "../native/collector.h"
#include "value_kinds.h"

int64_t* __tamil_block_alloc(int64_t room, int64_t tag, int64_t count);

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

/* The pieces of the text between occurrences of the delimiter, as a list of
   texts; the last piece is always there, so there is one piece more than
   delimiters. Each delimiter's first byte in `text` becomes the end of a
   piece, and the pieces are texts inside it: one allocation for the list,
   sized to fit as a block that appends can grow. An empty delimiter matches
   nothing: one piece. */
static int64_t* split_in_place(char* text, const char* delimiter) {
    delimiter = or_empty(delimiter);
    size_t delimiter_length = strlen(delimiter);
    int64_t pieces = 1;
    if (delimiter_length > 0)
        for (char* at = strstr(text, delimiter); at; at = strstr(at + delimiter_length, delimiter)) {
            *at = '\0';
            ++pieces;
        }
    int64_t* list = __tamil_block_alloc(ZV_ELEMENT_WORDS * pieces, ZV_LIST_TAG, pieces);
    int64_t* elements = zv_elements(list);
    const char* piece = text;
    for (int64_t i = 0; i < pieces; ++i) {
        elements[ZV_ELEMENT_WORDS * i] = ZV_TEXT;
        elements[ZV_ELEMENT_WORDS * i + 1] = (int64_t)(intptr_t)piece;
        piece += strlen(piece) + delimiter_length;
    }
    return list;
}

/* The text is copied once into memory that holds no addresses and cut there. */
int64_t* __tamil_str_split(const char* text, const char* delimiter) {
    text = or_empty(text);
    size_t size = strlen(text) + 1;
    char* copy = (char*)zelvo_alloc_text((int64_t)size);
    memcpy(copy, text, size);
    return split_in_place(copy, delimiter);
}

/* A text that nothing else holds (a file just read) is cut where it lies. */
int64_t* __tamil_str_split_fresh(char* text, const char* delimiter) {
    if (!text) return __tamil_str_split(text, delimiter);
    return split_in_place(text, delimiter);
}
