// Which pressable takes a press. Pressables register in drawing order, so
// of those under the point where a press began, the last is on top: it
// becomes the press's target once the frame has drawn everything. The press
// counts only when it is let go over that same target. A release seen in
// the very frame that saw the press begin is delivered in the next one,
// when the target is known.

#include "web_runtime.h"

static int g_index;             // registrations so far in this frame
static int g_collecting;        // this frame looks for the target of a new press
static int g_candidate = -1;    // topmost registration under the press so far
static int g_target_press;      // the press whose target is known
static int g_target = -1;       // its registration index
static int g_pending_release;   // a press let go and not yet delivered
static float g_release_x, g_release_y;
static int g_delivering;        // the pending release is delivered in this frame

void zelvo_presses_begin_frame(void) {
    g_index = 0;
    g_collecting = zelvo_pointer.press_id != g_target_press;
    g_candidate = -1;
    if (zelvo_pointer.clicked) {
        g_pending_release = zelvo_pointer.release_id;
        g_release_x = zelvo_pointer.x;
        g_release_y = zelvo_pointer.y;
    }
    g_delivering = g_pending_release != 0 && !g_collecting && g_pending_release == g_target_press;
}

void zelvo_presses_end_frame(void) {
    if (g_delivering) {
        g_pending_release = 0;
        g_target = -1;
    }
    if (g_collecting) {
        g_target_press = zelvo_pointer.press_id;
        g_target = g_candidate;
    }
    // A release of an older press than the one now aimed at is dropped.
    if (g_pending_release != 0 && g_pending_release != g_target_press) g_pending_release = 0;
}

int zelvo_press_taken(float x, float y, float w, float h) {
    int index = g_index++;
    if (g_collecting && zelvo_point_visible(zelvo_pointer.press_x, zelvo_pointer.press_y, x, y, w, h))
        g_candidate = index;
    return g_delivering && index == g_target && zelvo_point_visible(g_release_x, g_release_y, x, y, w, h);
}
