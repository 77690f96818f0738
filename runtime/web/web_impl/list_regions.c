// Scrolling regions of lists, grids, scroll views and inner scrollable
// columns. Each keeps its offset by id; the wheel moves the innermost
// region under the pointer that can still move (a horizontal list takes
// sideways movement, or vertical when there is none), clamped to its
// content. While a region is open its drawing is clipped to it and only
// what lies inside it can be hovered or clicked.

#include <emscripten.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "web_runtime.h"

enum { MAX_OPEN = 16 };

typedef struct {
    float x, y, w, h;
} Region;

typedef struct {
    int id;
    int horizontal;
    float offset;
} ListScroll;

static Region g_open[MAX_OPEN];
static int g_open_depth;
// Regions below this depth are set aside while a dialog draws over the page.
static int g_open_base;
static ListScroll* g_scrolls;
static int g_scroll_count;
static int g_scroll_capacity;

// Floating panels and modal backdrops lie over what the frame drew before
// them, but those widgets test the pointer first. So the covers of the
// previous frame decide: a test made once k covers of this frame have begun
// is blocked by the previous frame's covers after the first k, which lie
// above it.
enum { MAX_COVERS = 8 };
static Region g_covers_last[MAX_COVERS], g_covers_now[MAX_COVERS];
static int g_covers_last_count, g_covers_now_count;

void zelvo_cover_begin(float x, float y, float w, float h) {
    if (g_covers_now_count < MAX_COVERS) g_covers_now[g_covers_now_count] = (Region){x, y, w, h};
    g_covers_now_count++;
}

void zelvo_cover_end_frame(void) {
    g_covers_last_count = g_covers_now_count < MAX_COVERS ? g_covers_now_count : MAX_COVERS;
    memcpy(g_covers_last, g_covers_now, sizeof g_covers_now);
    g_covers_now_count = 0;
}

int zelvo_cover_count(void) { return g_covers_now_count; }

static int overlaps(Region a, float x, float y, float w, float h) {
    return x < a.x + a.w && a.x < x + w && y < a.y + a.h && a.y < y + h;
}

int zelvo_covered_after(int first, float x, float y, float w, float h) {
    int count = g_covers_now_count < MAX_COVERS ? g_covers_now_count : MAX_COVERS;
    for (int i = first; i < count; i++)
        if (overlaps(g_covers_now[i], x, y, w, h)) return 1;
    return 0;
}

static int covered(float px, float py) {
    for (int i = g_covers_now_count; i < g_covers_last_count; i++)
        if (zelvo_point_inside(px, py, g_covers_last[i].x, g_covers_last[i].y, g_covers_last[i].w, g_covers_last[i].h))
            return 1;
    return 0;
}

int zelvo_pointer_over(float x, float y, float w, float h) {
    return zelvo_point_visible(zelvo_pointer.x, zelvo_pointer.y, x, y, w, h);
}

int zelvo_point_visible(float px, float py, float x, float y, float w, float h) {
    if (!zelvo_point_inside(px, py, x, y, w, h) || covered(px, py)) return 0;
    int shown = g_open_depth < MAX_OPEN ? g_open_depth : MAX_OPEN;
    for (int i = g_open_base; i < shown; i++)
        if (!zelvo_point_inside(px, py, g_open[i].x, g_open[i].y, g_open[i].w, g_open[i].h)) return 0;
    return 1;
}

static void intersect(float* x, float* y, float* w, float* h, Region r) {
    float left = *x > r.x ? *x : r.x, top = *y > r.y ? *y : r.y;
    float right = *x + *w < r.x + r.w ? *x + *w : r.x + r.w;
    float bottom = *y + *h < r.y + r.h ? *y + *h : r.y + r.h;
    *x = left;
    *y = top;
    *w = right - left;
    *h = bottom - top;
}

int zelvo_visible_part(float* x, float* y, float* w, float* h) {
    intersect(x, y, w, h, (Region){0, 0, zelvo_screen_width, zelvo_screen_height});
    int shown = g_open_depth < MAX_OPEN ? g_open_depth : MAX_OPEN;
    for (int i = g_open_base; i < shown; i++) intersect(x, y, w, h, g_open[i]);
    return *w > 0 && *h > 0;
}

static float* offset_of(int id, int horizontal) {
    for (int i = 0; i < g_scroll_count; i++)
        if (g_scrolls[i].id == id && g_scrolls[i].horizontal == horizontal) return &g_scrolls[i].offset;
    if (g_scroll_count == g_scroll_capacity) {
        int capacity = g_scroll_capacity ? g_scroll_capacity * 2 : 16;
        ListScroll* grown = realloc(g_scrolls, (size_t)capacity * sizeof(ListScroll));
        if (!grown) zelvo_out_of_memory();
        g_scrolls = grown;
        g_scroll_capacity = capacity;
    }
    g_scrolls[g_scroll_count] = (ListScroll){id, horizontal, 0.0f};
    return &g_scrolls[g_scroll_count++].offset;
}

static void clip_to(Region r) {
    EM_ASM({
        var c = document.getElementById("textCanvas");
        if (!c) return;
        var g = c.getContext("2d");
        g.save();
        g.beginPath();
        g.rect($0, $1, $2, $3);
        g.clip();
    }, r.x, r.y, r.w, r.h);
}

static void unclip(void) {
    EM_ASM({
        var c = document.getElementById("textCanvas");
        if (c) c.getContext("2d").restore();
    });
}

static void open_region(float x, float y, float w, float h) {
    Region r = {x, y, w, h};
    if (g_open_depth < MAX_OPEN) g_open[g_open_depth] = r;
    g_open_depth++;
    clip_to(r);
}

static void close_region(void) {
    if (g_open_depth <= g_open_base) return;
    g_open_depth--;
    unclip();
}

void zelvo_close_open_regions(void) {
    while (g_open_depth > g_open_base) close_region();
    g_open_base = 0;
    while (g_open_depth > 0) close_region();
}

// A dialog and its backdrop cover the whole page wherever the program opens
// it: the regions around it stop clipping and hiding until it is drawn.
// Answers what zelvo_ui_regions_resume needs to put them back.
int zelvo_ui_regions_suspend(void) {
    int base = g_open_base;
    for (int i = g_open_depth; i > base; i--) unclip();
    g_open_base = g_open_depth;
    return base;
}

void zelvo_ui_regions_resume(int base) {
    while (g_open_depth > g_open_base) close_region();
    int shown = g_open_depth < MAX_OPEN ? g_open_depth : MAX_OPEN;
    for (int i = base; i < shown; i++) clip_to(g_open[i]);
    for (int i = shown; i < g_open_depth; i++) clip_to(g_open[shown - 1]);
    g_open_base = base;
}

static float clamped(float* offset, float room) {
    if (*offset > room) *offset = room;
    if (*offset < 0) *offset = 0;
    return *offset;
}

// Regions end innermost first, so the innermost region under the pointer
// that can still move the wheel's way takes it; what none takes scrolls
// the page. The new offset shows from the next frame.
static void take_wheel(float* offset, float* wheel, float x, float y, float w, float h, float room) {
    if (*wheel == 0.0f || room <= 0 || !zelvo_pointer_over(x, y, w, h)) return;
    if ((*wheel > 0 && *offset >= room) || (*wheel < 0 && *offset <= 0)) return;
    *offset += *wheel;
    *wheel = 0.0f;
    clamped(offset, room);
}

// Sideways movement for a horizontal region, or vertical when there is none.
static float* horizontal_wheel(void) {
    return zelvo_pointer.wheel_x != 0.0f ? &zelvo_pointer.wheel_x : &zelvo_pointer.wheel_y;
}

// The rectangle and the height of the content; returns the offset that
// generated code subtracts from its children's y.
float zelvo_ui_listview_begin(int id, float x, float y, float w, float h, float contentHeight) {
    float offset = clamped(offset_of(id, 0), contentHeight - h);
    open_region(x, y, w, h);
    return offset;
}

void zelvo_ui_listview_end(int id, float x, float y, float w, float h, float contentHeight) {
    take_wheel(offset_of(id, 0), &zelvo_pointer.wheel_y, x, y, w, h, contentHeight - h);
    close_region();
}

// As above with the width of the content; the offset applies to x.
float zelvo_ui_listview_h_begin(int id, float x, float y, float w, float h, float contentWidth) {
    float offset = clamped(offset_of(id, 1), contentWidth - w);
    open_region(x, y, w, h);
    return offset;
}

enum { DOT = 8, DOT_GAP = 8, DOT_BOTTOM = 14 };

// Closes the region; with dots set and more than one page, draws one dot per
// page centred along the region's bottom, the current page's in the accent
// colour. A click on a dot scrolls to its page (page step pixels each).
void zelvo_ui_listview_h_end(int id, float x, float y, float w, float h, float contentWidth, int dots, int count,
                             float pageStep) {
    take_wheel(offset_of(id, 1), horizontal_wheel(), x, y, w, h, contentWidth - w);
    close_region();
    if (!dots || count < 2) return;
    float* offset = offset_of(id, 1);
    float room = contentWidth - w > 0 ? contentWidth - w : 0;
    float total = (float)(count * DOT + (count - 1) * DOT_GAP);
    float left = x + (w - total) / 2;
    float top = y + h - DOT_BOTTOM;
    for (int i = 0; i < count; i++) {
        float dx = left + (float)(i * (DOT + DOT_GAP));
        if (zelvo_press_taken(dx - 4, top - 4, DOT + 8, DOT + 8)) {
            float target = pageStep * (float)i;
            *offset = target > room ? room : target;
        }
        if (zelvo_pointer_over(dx - 4, top - 4, DOT + 8, DOT + 8)) zelvo_cursor_request = 1;
    }
    int active = pageStep > 0 ? (int)lroundf(*offset / pageStep) : 0;
    if (active >= count) active = count - 1;
    EM_ASM({
        var c = document.getElementById("textCanvas");
        if (!c) return;
        var g = c.getContext("2d");
        g.save();
        for (var i = 0; i < $3; i++) {
            g.beginPath();
            g.arc($0 + i * ($5 + $6) + $5 / 2, $1 + $5 / 2, $5 / 2, 0, Math.PI * 2);
            g.fillStyle = i === $4 ? "#38BDF8" : "rgba(255, 255, 255, 0.35)";
            g.fill();
        }
        g.restore();
    }, left, top, 0, count, active, DOT, DOT_GAP);
}
