// Text operations of web builds. Every result is a new text in the
// program's memory; numbers are written as the native road writes them.

#include <inttypes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "../../native/collector.h"
#include "web_runtime.h"

char* zelvo_ui_str_concat(const char* left, const char* right) {
    if (!left) left = "";
    if (!right) right = "";
    size_t a = strlen(left), b = strlen(right);
    char* joined = zelvo_alloc_text((int64_t)(a + b));
    memcpy(joined, left, a);
    memcpy(joined + a, right, b + 1);
    return joined;
}

// Always the decimal text of the integer: guessing whether a word is a text's
// address would turn ordinary large numbers into garbage.
char* zelvo_ui_any_to_str(int64_t value) {
    char buffer[32];
    snprintf(buffer, sizeof buffer, "%" PRId64, value);
    return zelvo_program_text(buffer);
}

char* zelvo_ui_flt_to_str(double value) {
    char buffer[512];
    snprintf(buffer, sizeof buffer, "%f", value);
    return zelvo_program_text(buffer);
}

// Bytes, as the native road's length counts them.
int zelvo_ui_str_len(const char* text) { return text ? (int)strlen(text) : 0; }

static int is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The byte offset of the character at `index`, or the end of the text.
static size_t character_offset(const char* text, size_t length, int64_t index) {
    size_t at = 0;
    while (index > 0 && at < length) {
        at++;
        while (at < length && is_continuation((unsigned char)text[at])) at++;
        index--;
    }
    return at;
}

// Start and length count characters; a negative start counts from 0 and a
// length of 0 or less gives an empty text.
char* zelvo_ui_str_sub(const char* text, int start, int length) {
    if (!text || length <= 0) return zelvo_program_text("");
    if (start < 0) start = 0;
    size_t size = strlen(text);
    size_t from = character_offset(text, size, start);
    size_t to = from + character_offset(text + from, size - from, length);
    char* part = zelvo_alloc_text((int64_t)(to - from));
    memcpy(part, text + from, to - from);
    part[to - from] = '\0';
    return part;
}

int zelvo_ui_str_cmp(const char* left, const char* right) {
    return strcmp(left ? left : "", right ? right : "");
}
