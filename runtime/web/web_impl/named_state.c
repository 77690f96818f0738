// Values kept by name across frames: whole numbers and texts. A get returns
// the given default while the name was never set. A text handed out stays
// valid until the end of the frame that replaces it, since that frame may
// still hold it.

#include <stdlib.h>
#include <string.h>

#include "web_runtime.h"

typedef struct {
    char* name;
    int number;
    char* text;
    int has_number;
    int has_text;
} NamedSlot;

static NamedSlot* g_slots;
static int g_slot_count;
static int g_slot_capacity;

static NamedSlot* find_slot(const char* name) {
    if (!name) name = "";
    for (int i = 0; i < g_slot_count; i++)
        if (strcmp(g_slots[i].name, name) == 0) return &g_slots[i];
    return NULL;
}

static NamedSlot* slot_for(const char* name) {
    NamedSlot* slot = find_slot(name);
    if (slot) return slot;
    if (g_slot_count == g_slot_capacity) {
        int capacity = g_slot_capacity ? g_slot_capacity * 2 : 32;
        NamedSlot* grown = realloc(g_slots, (size_t)capacity * sizeof(NamedSlot));
        if (!grown) zelvo_out_of_memory();
        g_slots = grown;
        g_slot_capacity = capacity;
    }
    slot = &g_slots[g_slot_count++];
    memset(slot, 0, sizeof *slot);
    slot->name = zelvo_copy_text(name);
    return slot;
}

int zelvo_ui_get_named_state(const char* name, int fallback) {
    NamedSlot* slot = find_slot(name);
    return slot && slot->has_number ? slot->number : fallback;
}

void zelvo_ui_set_named_state(const char* name, int value) {
    NamedSlot* slot = slot_for(name);
    slot->number = value;
    slot->has_number = 1;
}

// Flips between 0 and 1, starting from the initial value; returns the new one.
int zelvo_ui_toggle_named_state(const char* name, int initial) {
    int value = zelvo_ui_get_named_state(name, initial) ? 0 : 1;
    zelvo_ui_set_named_state(name, value);
    return value;
}

const char* zelvo_ui_get_named_str(const char* name, const char* fallback) {
    NamedSlot* slot = find_slot(name);
    if (slot && slot->has_text) return slot->text;
    return fallback ? fallback : "";
}

void zelvo_ui_set_named_str(const char* name, const char* text) {
    NamedSlot* slot = slot_for(name);
    if (slot->has_text && text && strcmp(slot->text, text) == 0) return;
    char* old = slot->has_text ? slot->text : NULL;
    slot->text = zelvo_copy_text(text);
    slot->has_text = 1;
    zelvo_release_later(old);
}
