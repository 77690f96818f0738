/* The run-time half of the value model: printing, writing as text, ordering
   and sorting values that carry their kind. Plain C over the C library only,
   so that the native and the web runtime build the same file; pointers are
   carried in 64-bit payloads whatever the target's pointer width. */

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "../native/collector.h"
#include "value_kinds.h"

static void* address_of(int64_t payload) { return (void*)(intptr_t)payload; }

static double decimal_of(int64_t payload) {
    double d;
    memcpy(&d, &payload, sizeof d);
    return d;
}

/* A text the program keeps: the collector's text memory. */
static char* kept_text(const char* text, size_t n) {
    char* kept = (char*)zelvo_alloc_text((int64_t)n);
    memcpy(kept, text, n);
    kept[n] = '\0';
    return kept;
}

/* A list or map being written out, innermost first. */
typedef struct open_block {
    const void* block;
    const struct open_block* outer;
} open_block;

/* A growing text, in the C library's memory until it is kept, and the
   lists and maps it is in the middle of. */
typedef struct {
    char* data;
    size_t length;
    size_t room;
    const open_block* open;
} text_buffer;

static void buffer_add(text_buffer* b, const char* text, size_t n) {
    if (b->length + n + 1 > b->room) {
        size_t room = b->room ? b->room * 2 : 64;
        while (room < b->length + n + 1) room *= 2;
        char* grown = (char*)realloc(b->data, room);
        if (!grown) zelvo_out_of_memory();
        b->data = grown;
        b->room = room;
    }
    memcpy(b->data + b->length, text, n);
    b->length += n;
    b->data[b->length] = '\0';
}

static void buffer_text(text_buffer* b, const char* text) { buffer_add(b, text, strlen(text)); }

/* "%f" of any double, however many digits it needs. */
char* zelvo_decimal_text(double d) {
    int n = snprintf(NULL, 0, "%f", d);
    char* text = (char*)zelvo_alloc_text(n);
    snprintf(text, (size_t)n + 1, "%f", d);
    return text;
}

char* zelvo_integer_text(int64_t n) {
    char digits[24];
    int length = snprintf(digits, sizeof digits, "%lld", (long long)n);
    return kept_text(digits, (size_t)length);
}

static void buffer_value(text_buffer* b, int64_t kind, int64_t payload);

/* A list or map met again inside itself is written as [...] or {...}: a
   value that holds itself prints once instead of without end. One held
   twice side by side is no cycle and is written both times. */
static int is_open(const text_buffer* b, const void* block) {
    for (const open_block* open = b->open; open; open = open->outer)
        if (open->block == block) return 1;
    return 0;
}

static void buffer_list(text_buffer* b, const int64_t* list) {
    if (list && is_open(b, list)) {
        buffer_text(b, "[...]");
        return;
    }
    open_block here = {list, b->open};
    b->open = &here;
    buffer_text(b, "[");
    int64_t count = list ? list[ZV_COUNT_WORD] : 0;
    for (int64_t i = 0; i < count; ++i) {
        if (i) buffer_text(b, ", ");
        buffer_value(b, zv_element_kind(list, i), zv_element_payload(list, i));
    }
    buffer_text(b, "]");
    b->open = here.outer;
}

static void buffer_map(text_buffer* b, const int64_t* map) {
    if (map && is_open(b, map)) {
        buffer_text(b, "{...}");
        return;
    }
    open_block here = {map, b->open};
    b->open = &here;
    buffer_text(b, "{");
    int64_t count = map ? map[ZV_COUNT_WORD] : 0;
    for (int64_t i = 0; i < count; ++i) {
        const int64_t* pair = zv_elements(map) + ZV_PAIR_WORDS * i;
        const char* key = (const char*)address_of(pair[0]);
        if (i) buffer_text(b, ", ");
        buffer_text(b, "\"");
        buffer_text(b, key ? key : "");
        buffer_text(b, "\": ");
        buffer_value(b, pair[1], pair[2]);
    }
    buffer_text(b, "}");
    b->open = here.outer;
}

static void buffer_value(text_buffer* b, int64_t kind, int64_t payload) {
    char number[32];
    switch (kind) {
        case ZV_INTEGER:
            snprintf(number, sizeof number, "%lld", (long long)payload);
            buffer_text(b, number);
            return;
        case ZV_DECIMAL: {
            int n = snprintf(NULL, 0, "%f", decimal_of(payload));
            char* text = (char*)malloc((size_t)n + 1);
            if (!text) zelvo_out_of_memory();
            snprintf(text, (size_t)n + 1, "%f", decimal_of(payload));
            buffer_text(b, text);
            free(text);
            return;
        }
        case ZV_BOOLEAN: buffer_text(b, payload ? "மெய்" : "பொய்"); return;
        case ZV_TEXT: {
            const char* text = (const char*)address_of(payload);
            buffer_text(b, text ? text : "");
            return;
        }
        case ZV_LIST: buffer_list(b, (const int64_t*)address_of(payload)); return;
        case ZV_MAP: buffer_map(b, (const int64_t*)address_of(payload)); return;
        case ZV_DATE: buffer_text(b, "<நேரம்>"); return;
        case ZV_FUNCTION: buffer_text(b, "<செயல்>"); return;
        default: buffer_text(b, "<பொருள்>"); return;
    }
}

/* The value as a text: a text is itself, anything else a new text. */
char* zelvo_value_text(int64_t kind, int64_t payload) {
    if (kind == ZV_TEXT) {
        const char* text = (const char*)address_of(payload);
        return (char*)(text ? text : "");
    }
    text_buffer b = {0, 0, 0, NULL};
    buffer_value(&b, kind, payload);
    char* kept = kept_text(b.data, b.length);
    free(b.data);
    return kept;
}

void zelvo_value_print(int64_t kind, int64_t payload) {
    if (kind == ZV_TEXT) {
        const char* text = (const char*)address_of(payload);
        fputs(text ? text : "", stdout);
        return;
    }
    text_buffer b = {0, 0, 0, NULL};
    buffer_value(&b, kind, payload);
    fputs(b.data, stdout);
    free(b.data);
}

/* The two values joined as texts, each written as it prints. */
char* zelvo_value_join(int64_t kind_a, int64_t payload_a, int64_t kind_b, int64_t payload_b) {
    text_buffer b = {0, 0, 0, NULL};
    buffer_value(&b, kind_a, payload_a);
    buffer_value(&b, kind_b, payload_b);
    if (!b.data) buffer_text(&b, "");
    char* kept = kept_text(b.data, b.length);
    free(b.data);
    return kept;
}

/* Texts count characters: a position or a length is a number of UTF-8
   characters (code points) on both roads, never of bytes. */
static int is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

/* The end of the character at `at`: as long as its lead byte says, but never
   past a byte that cannot continue it, so a broken sequence swallows no
   letter after it; a stray byte is a character of its own. */
static size_t character_end(const char* text, size_t at, size_t length) {
    unsigned char lead = (unsigned char)text[at];
    size_t n = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
    size_t end = at + 1;
    while (end < at + n && end < length && is_continuation((unsigned char)text[end])) end++;
    return end;
}

static size_t character_offset(const char* text, size_t length, int64_t index) {
    size_t at = 0;
    for (; index > 0 && at < length; --index) at = character_end(text, at, length);
    return at;
}

static int64_t characters_in(const char* text, size_t bytes) {
    int64_t count = 0;
    for (size_t at = 0; at < bytes; ++count) at = character_end(text, at, bytes);
    return count;
}

int64_t zelvo_text_length(const char* text) { return text ? characters_in(text, strlen(text)) : 0; }

/* The character position of the first occurrence of `part`, or -1. */
int64_t zelvo_text_find(const char* text, const char* part) {
    if (!text || !part) return -1;
    const char* found = strstr(text, part);
    return found ? characters_in(text, (size_t)(found - text)) : -1;
}

/* At most `length` characters from character `start`; a negative start
   counts from 0 and a length of 0 or less gives an empty text. */
char* zelvo_text_part(const char* text, int64_t start, int64_t length) {
    if (!text || length <= 0) return kept_text("", 0);
    if (start < 0) start = 0;
    size_t bytes = strlen(text);
    size_t from = character_offset(text, bytes, start);
    size_t to = from + character_offset(text + from, bytes - from, length);
    return kept_text(text + from, to - from);
}

char* zelvo_text_join(const char* a, const char* b) {
    if (!a) a = "";
    if (!b) b = "";
    size_t n = strlen(a), m = strlen(b);
    char* joined = (char*)zelvo_alloc_text((int64_t)(n + m));
    memcpy(joined, a, n);
    memcpy(joined + n, b, m + 1);
    return joined;
}

const char* zelvo_kind_name(int64_t kind) {
    static const char* const names[] = ZV_KIND_NAMES;
    if (kind >= ZV_STRUCTURE) return ZV_OBJECT_NAME;
    if (kind < 0 || kind >= (int64_t)(sizeof names / sizeof names[0])) return "தெரியாத_வகை";
    return names[kind];
}

static int is_number(int64_t kind) { return kind == ZV_INTEGER || kind == ZV_DECIMAL || kind == ZV_BOOLEAN; }

/* Order of two values: -1, 0 or 1, or 2 when they are unordered (a NaN).
   Numbers compare by value (integers exactly), texts by their bytes, other
   a number beside a text by its written form, other values of one kind by
   identity; values of different kinds by kind. */
int64_t zelvo_value_compare(int64_t kind_a, int64_t payload_a, int64_t kind_b, int64_t payload_b) {
    if (is_number(kind_a) && is_number(kind_b)) {
        if (kind_a != ZV_DECIMAL && kind_b != ZV_DECIMAL)
            return payload_a < payload_b ? -1 : payload_a > payload_b ? 1 : 0;
        double a = kind_a == ZV_DECIMAL ? decimal_of(payload_a) : (double)payload_a;
        double b = kind_b == ZV_DECIMAL ? decimal_of(payload_b) : (double)payload_b;
        if (a < b) return -1;
        if (a > b) return 1;
        return a == b ? 0 : 2;
    }
    if ((kind_a == ZV_TEXT && is_number(kind_b)) || (is_number(kind_a) && kind_b == ZV_TEXT)) {
        /* A number beside a text compares as its written form, as in joining. */
        char* a = zelvo_value_text(kind_a, payload_a);
        char* b = zelvo_value_text(kind_b, payload_b);
        int c = strcmp(a, b);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    if (kind_a != kind_b) return kind_a < kind_b ? -1 : 1;
    if (kind_a == ZV_TEXT) {
        const char* a = (const char*)address_of(payload_a);
        const char* b = (const char*)address_of(payload_b);
        int c = strcmp(a ? a : "", b ? b : "");
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    uint64_t a = (uint64_t)payload_a, b = (uint64_t)payload_b;
    return a < b ? -1 : a > b ? 1 : 0;
}

/* Whether element a goes before element b; `held` is the kind of every
   element of a payload list, or -1 for pairs. */
static int element_before(const int64_t* a, const int64_t* b, int64_t held) {
    if (held >= 0) return zelvo_value_compare(held, a[0], held, b[0]) == -1;
    return zelvo_value_compare(a[0], a[1], b[0], b[1]) == -1;
}

/* Stable merge sort of the list's elements in place, ascending, in the
   list's own form. */
int64_t* zelvo_list_sort(int64_t* list) {
    if (!list || list[ZV_COUNT_WORD] < 2) return list;
    int64_t n = list[ZV_COUNT_WORD];
    int64_t words = zv_element_width(list);
    int64_t held = list[ZV_FORM_WORD] == ZV_FORM_PAIRS ? -1 : list[ZV_FORM_WORD] - 1;
    int64_t* elements = zv_elements(list);
    int64_t* scratch = (int64_t*)malloc((size_t)(n * words) * sizeof(int64_t));
    if (!scratch) zelvo_out_of_memory();
    for (int64_t width = 1; width < n; width *= 2) {
        for (int64_t low = 0; low < n; low += 2 * width) {
            int64_t middle = low + width < n ? low + width : n;
            int64_t high = low + 2 * width < n ? low + 2 * width : n;
            int64_t i = low, j = middle, k = low;
            while (i < middle || j < high) {
                int take_right =
                    i >= middle || (j < high && element_before(elements + words * j, elements + words * i, held));
                int64_t from = take_right ? j++ : i++;
                memcpy(scratch + words * k, elements + words * from, (size_t)words * sizeof(int64_t));
                ++k;
            }
        }
        memcpy(elements, scratch, (size_t)(n * words) * sizeof(int64_t));
    }
    free(scratch);
    return list;
}

/* The program's argument list: main's vector as text elements of a list
   block the generated code has made with room for them. Here rather than as
   a loop in every module, so that a program with no loop of its own has none. */
void zelvo_argument_texts(int64_t* list, int64_t count, char** argv) {
    int64_t* elements = zv_elements(list);
    for (int64_t i = 0; i < count; ++i) {
        elements[ZV_ELEMENT_WORDS * i] = ZV_TEXT;
        elements[ZV_ELEMENT_WORDS * i + 1] = (int64_t)(intptr_t)argv[i];
    }
}
