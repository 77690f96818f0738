// Joining onto a text that one variable owns (codegen/text_append.cpp). An
// owned buffer carries its room and its length in two words before the
// text; the room doubles whenever it runs out, so a text built by n joins
// costs time and memory linear in its final length.

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "collector.h"

enum { FEWEST_BYTES = 32 };

typedef struct {
    int64_t room;    // bytes for the text and its terminating zero
    int64_t length;  // bytes before the terminating zero
    char text[];
} owned_text;

static owned_text* header_of(char* text) { return (owned_text*)(text - offsetof(owned_text, text)); }

// `owned` holds the buffer its variable owns, or null once the variable's
// text may have been handed on. The result is that variable's new text.
char* zelvo_text_append(char* text, const char* addition, char** owned) {
    if (!text) text = "";
    if (!addition) addition = "";
    size_t extra = strlen(addition);
    if (*owned == text) {
        owned_text* buffer = header_of(text);
        if ((size_t)buffer->length + extra < (size_t)buffer->room) {
            memcpy(buffer->text + buffer->length, addition, extra + 1);
            buffer->length += (int64_t)extra;
            return text;
        }
    }
    size_t length = *owned == text ? (size_t)header_of(text)->length : strlen(text);
    size_t room = 2 * (length + extra + 1);
    if (room < FEWEST_BYTES) room = FEWEST_BYTES;
    owned_text* buffer = zelvo_alloc_text((int64_t)(sizeof(owned_text) + room));
    buffer->room = (int64_t)room;
    buffer->length = (int64_t)(length + extra);
    memcpy(buffer->text, text, length);
    memcpy(buffer->text + length, addition, extra + 1);
    *owned = buffer->text;
    return buffer->text;
}
