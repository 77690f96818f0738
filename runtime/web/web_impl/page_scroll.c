// Page scroll and anchors. The canvas stays put; the runtime keeps an offset
// that the wheel moves and that anchors jump to. Anchors are recorded in
// content coordinates, so a jump lands where the anchor was drawn.

#include <stdlib.h>
#include <string.h>

#include "web_runtime.h"

typedef struct {
    char* name;
    float y;
} Anchor;

static float g_scroll_y;
static float g_content_height;
static Anchor* g_anchors;
static int g_anchor_count;
static int g_anchor_capacity;

static float largest_scroll(void) {
    float room = g_content_height - zelvo_screen_height;
    return room > 0 ? room : 0;
}

void zelvo_scroll_set(float y) {
    float most = largest_scroll();
    if (y > most) y = most;
    if (y < 0) y = 0;
    g_scroll_y = y;
}

void zelvo_scroll_apply_wheel(float delta) { zelvo_scroll_set(g_scroll_y + delta); }
float zelvo_scroll_offset(void) { return g_scroll_y; }

void zelvo_set_content_height(float height) {
    g_content_height = height > 0 ? height : 0;
    zelvo_scroll_set(g_scroll_y);
}

float zelvo_get_scroll_y(void) { return g_scroll_y; }

static Anchor* find_anchor(const char* name) {
    for (int i = 0; i < g_anchor_count; i++)
        if (strcmp(g_anchors[i].name, name) == 0) return &g_anchors[i];
    return NULL;
}

void zelvo_register_anchor(const char* name, float y) {
    if (!name) return;
    Anchor* anchor = find_anchor(name);
    if (!anchor) {
        if (g_anchor_count == g_anchor_capacity) {
            int capacity = g_anchor_capacity ? g_anchor_capacity * 2 : 16;
            Anchor* grown = realloc(g_anchors, (size_t)capacity * sizeof(Anchor));
            if (!grown) zelvo_out_of_memory();
            g_anchors = grown;
            g_anchor_capacity = capacity;
        }
        anchor = &g_anchors[g_anchor_count++];
        anchor->name = zelvo_copy_text(name);
    }
    anchor->y = y + g_scroll_y;
}

// An unknown name leaves the page where it is.
void zelvo_scroll_to_anchor(const char* name) {
    if (!name) return;
    Anchor* anchor = find_anchor(name);
    if (anchor) zelvo_scroll_set(anchor->y);
}
