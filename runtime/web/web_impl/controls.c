// Behaviour of the controls beyond the button: toggles, radios, sliders,
// tabs, page dots, dialog actions, drop-downs and text inputs. Each keeps its
// state by id across frames; their faces are drawn by faces.c and by the
// drop-down's own panel here.

#include <emscripten.h>
#include <stdio.h>

#include "page_helpers.h"
#include "web_runtime.h"

#define STATE_KEY(buffer, kind, id) snprintf(buffer, sizeof buffer, "__%s_%d", kind, id)

int zelvo_ui_get_named_state(const char* name, int fallback);
void zelvo_ui_set_named_state(const char* name, int value);
const char* zelvo_ui_get_named_str(const char* name, const char* fallback);

static int clicked_in(float x, float y, float w, float h) { return zelvo_press_taken(x, y, w, h); }

static int hovered_in(float x, float y, float w, float h) {
    int inside = zelvo_pointer_over(x, y, w, h);
    if (inside) zelvo_cursor_request = 1;
    return inside;
}

// A click flips the switch; returns the value after this frame.
int zelvo_ui_toggle(int id, float x, float y, float w, float h, int initial) {
    char key[48];
    STATE_KEY(key, "toggle", id);
    int value = zelvo_ui_get_named_state(key, initial);
    hovered_in(x, y, w, h);
    if (clicked_in(x, y, w, h)) {
        value = !value;
        zelvo_ui_set_named_state(key, value);
    }
    return value;
}

// A group of radios shares one selection; returns 1 when this one is chosen.
int zelvo_ui_radio(int group, int index, float x, float y, float w, float h, int initial) {
    char key[48];
    STATE_KEY(key, "radio", group);
    hovered_in(x, y, w, h);
    if (clicked_in(x, y, w, h)) zelvo_ui_set_named_state(key, index);
    return zelvo_ui_get_named_state(key, initial) == index;
}

// The slider being dragged, by id: it follows the pointer until the button
// is let go, also when the pointer leaves its track.
static int g_dragged_slider = -1;

// Pressing or clicking on the track sets the ratio (0 to 1) under the
// pointer; `initial` is the ratio before any; returns the current ratio.
float zelvo_ui_slider(int id, float x, float y, float w, float h, float initial) {
    char key[48];
    STATE_KEY(key, "slider", id);
    int permille = zelvo_ui_get_named_state(key, (int)(initial * 1000.0f));
    int over = zelvo_pointer_over(x, y, w, h);
    int taken = clicked_in(x, y, w, h);
    if (over) zelvo_cursor_request = 3;
    if (!zelvo_pointer.down) g_dragged_slider = -1;
    if (zelvo_pointer.down && over && g_dragged_slider < 0) g_dragged_slider = id;
    if (w > 0 && (g_dragged_slider == id || taken)) {
        float ratio = (zelvo_pointer.x - x) / w;
        if (ratio < 0) ratio = 0;
        if (ratio > 1) ratio = 1;
        permille = (int)(ratio * 1000.0f + 0.5f);
        zelvo_ui_set_named_state(key, permille);
        zelvo_cursor_request = 3;
    }
    return (float)permille / 1000.0f;
}

static int select_item(const char* kind, int group, int index, float x, float y, float w, float h, int initial) {
    char key[48];
    STATE_KEY(key, kind, group);
    hovered_in(x, y, w, h);
    if (clicked_in(x, y, w, h)) zelvo_ui_set_named_state(key, index);
    return zelvo_ui_get_named_state(key, initial) == index;
}

static int active_item(const char* kind, int group, int initial) {
    char key[48];
    STATE_KEY(key, kind, group);
    return zelvo_ui_get_named_state(key, initial);
}

int zelvo_ui_tab_item(int group, int index, float x, float y, float w, float h, int initial) {
    return select_item("tab", group, index, x, y, w, h, initial);
}
int zelvo_ui_get_active_tab(int group, int initial) { return active_item("tab", group, initial); }
int zelvo_ui_page_dot(int group, int index, float x, float y, float w, float h, int initial) {
    return select_item("page", group, index, x, y, w, h, initial);
}
int zelvo_ui_get_active_page(int group, int initial) { return active_item("page", group, initial); }

// Two buttons of a dialog, given as two rectangles: a click on the first
// sets the dialog's state to 1, on the second to 2; returns the one clicked.
int zelvo_ui_dialog_action(int id, int initial, float x1, float y1, float w1, float h1, float x2, float y2, float w2,
                           float h2) {
    char key[48];
    STATE_KEY(key, "dialog", id);
    int chosen = 0;
    hovered_in(x1, y1, w1, h1);
    hovered_in(x2, y2, w2, h2);
    if (clicked_in(x1, y1, w1, h1)) chosen = 1;
    if (clicked_in(x2, y2, w2, h2)) chosen = 2;
    if (chosen) zelvo_ui_set_named_state(key, chosen);
    (void)initial;
    return chosen;
}
int zelvo_ui_get_dialog_state(int id, int initial) { return active_item("dialog", id, initial); }

// A click on the trigger opens or closes the list; returns 1 while open.
// An open trigger is marked by the accent bar along its bottom edge.
int zelvo_ui_dropdown_trigger(int id, float x, float y, float w, float h, int initial) {
    char key[48];
    STATE_KEY(key, "dropdown_open", id);
    int open = zelvo_ui_get_named_state(key, initial);
    hovered_in(x, y, w, h);
    if (clicked_in(x, y, w, h)) {
        open = !open;
        zelvo_ui_set_named_state(key, open);
    }
    if (open) {
        zelvo_install_page_helpers();
        EM_ASM({
            var g = window.zelvoContext();
            if (!g) return;
            g.save();
            zelvoAccent(g, $0 + 8, $1 + $3 - 3, $2 - 16, 3);
            g.restore();
        }, x, y, w, h);
    }
    return open;
}
int zelvo_ui_get_dropdown_selection(int id, int initial) { return active_item("dropdown", id, initial); }

// The open list: begin draws its floating panel (x, y, w, h) and fixes the
// item height; each added item takes the next row from the panel's top. A
// click on an item selects its index and closes the list. The panel lies
// over what the frame drew before it, so those widgets do not take its
// clicks.
static int g_overlay_id;
static float g_overlay_x, g_overlay_y, g_overlay_w, g_overlay_item_h;
static int g_overlay_count;

enum { ITEM_FONT_SIZE = 15 };

void zelvo_ui_begin_dropdown_overlay(int id, float x, float y, float w, float h, float itemHeight) {
    zelvo_install_page_helpers();
    zelvo_cover_begin(x, y, w, h);
    g_overlay_id = id;
    g_overlay_x = x;
    g_overlay_y = y;
    g_overlay_w = w;
    g_overlay_item_h = itemHeight > 0 ? itemHeight : 40;
    g_overlay_count = 0;
    EM_ASM({
        var g = window.zelvoContext();
        if (!g) return;
        g.save();
        zelvoRoundRect(g, $0, $1, $2, $3, 10);
        g.shadowColor = "rgba(0, 0, 0, 0.65)"; g.shadowBlur = 20; g.shadowOffsetY = 10;
        g.fillStyle = "#0F172A"; g.fill();
        g.shadowColor = "transparent";
        g.strokeStyle = "#334155"; g.lineWidth = 1.5; g.stroke();
        g.restore();
    }, x, y, w, h);
}

// The selected item is filled, ringed and checked in the accent colour, a
// hovered one tinted; a divider closes every item's row.
static void draw_item(float x, float y, float w, float h, int selected, int hovered, const char* text) {
    EM_ASM({
        var g = window.zelvoContext();
        if (!g) return;
        var x = $0; var y = $1; var w = $2; var h = $3; var size = $7;
        g.save();
        zelvoRoundRect(g, x + 6, y, w - 12, h - 4, 6);
        if ($4) { g.fillStyle = "#1E293B"; g.fill(); g.strokeStyle = "#38BDF8"; g.lineWidth = 1.0; g.stroke(); }
        else if ($5) { g.fillStyle = "rgba(56, 189, 248, 0.12)"; g.fill(); }
        var middle = y + (h - 4) / 2;
        g.font = ($4 ? "600 " : "400 ") + size + "px " + window.zelvoFont;
        g.fillStyle = $4 ? "#38BDF8" : $5 ? "#FFFFFF" : "#E2E8F0";
        g.textAlign = "left"; g.textBaseline = "middle";
        g.fillText(zelvoText($6), x + 16, middle);
        if ($4) zelvoCheck(g, x + w - 30, middle - 7, 14, "#38BDF8", 2.0);
        g.fillStyle = "#1E293B";
        g.fillRect(x + 10, y + h - 2, w - 20, 1);
        g.restore();
    }, x, y, w, h, selected, hovered, text, ITEM_FONT_SIZE);
}

void zelvo_ui_add_dropdown_overlay_item(const char* text, int index) {
    float y = g_overlay_y + g_overlay_item_h * (float)g_overlay_count;
    char key[48];
    STATE_KEY(key, "dropdown", g_overlay_id);
    int hovered = hovered_in(g_overlay_x, y, g_overlay_w, g_overlay_item_h);
    if (clicked_in(g_overlay_x, y, g_overlay_w, g_overlay_item_h)) {
        zelvo_ui_set_named_state(key, index);
        char open[48];
        STATE_KEY(open, "dropdown_open", g_overlay_id);
        zelvo_ui_set_named_state(open, 0);
    }
    int selected = zelvo_ui_get_named_state(key, -1) == index;
    draw_item(g_overlay_x, y, g_overlay_w, g_overlay_item_h, selected, hovered, text);
    g_overlay_count++;
}

// Text inputs: the browser's own input elements, kept over the canvas where
// a text field is drawn and bound to the named text of its key. An input
// shows only what the canvas shows of its field: it is clipped to the open
// list, grid and scroll regions and to the canvas, and hidden at the end of
// the frame when a panel or backdrop drawn after it covers it. Inputs not
// drawn in a frame are hidden at its end.
enum { MAX_FRAME_INPUTS = 256 };

typedef struct {
    float x, y, w, h;
    int covers_before;  // panels and backdrops drawn before the input
} FrameInput;

static FrameInput g_inputs[MAX_FRAME_INPUTS];
static int g_input_count;

void zelvo_inputs_begin_frame(void) {
    g_input_count = 0;
    EM_ASM({
        window.zelvoFrameInputs = [];
        var all = document.getElementsByClassName("zelvo-input");
        for (var i = 0; i < all.length; i++) all[i].dataset.rendered = "0";
    });
}

void zelvo_inputs_end_frame(void) {
    int count = g_input_count < MAX_FRAME_INPUTS ? g_input_count : MAX_FRAME_INPUTS;
    for (int i = 0; i < count; i++) {
        FrameInput* input = &g_inputs[i];
        if (zelvo_covered_after(input->covers_before, input->x, input->y, input->w, input->h))
            EM_ASM({ window.zelvoFrameInputs[$0].dataset.rendered = "0"; }, i);
    }
    EM_ASM({
        var all = document.getElementsByClassName("zelvo-input");
        for (var i = 0; i < all.length; i++)
            if (all[i].dataset.rendered !== "1") all[i].style.display = "none";
    });
}

void zelvo_ui_input_overlay_named(const char* key, float x, float y, float w, float h, const char* hint,
                                  const char* initial, const char* colour, float radius, float fontSize,
                                  int multiLine, int password) {
    zelvo_install_page_helpers();
    const char* current = zelvo_ui_get_named_str(key, initial ? initial : "");
    float cx = x, cy = y, cw = w, ch = h;
    if (!zelvo_visible_part(&cx, &cy, &cw, &ch)) return;
    if (g_input_count < MAX_FRAME_INPUTS) g_inputs[g_input_count] = (FrameInput){x, y, w, h, zelvo_cover_count()};
    g_input_count++;
    // The part outside the visible rectangle is cut away, for the pointer too.
    char clip[96] = "";
    float top = cy - y, left = cx - x, right = (x + w) - (cx + cw), bottom = (y + h) - (cy + ch);
    if (top > 0.5f || left > 0.5f || right > 0.5f || bottom > 0.5f)
        snprintf(clip, sizeof clip, "inset(%gpx %gpx %gpx %gpx)", top, right, bottom, left);
    EM_ASM({
        var key = zelvoText($0);
        var id = "zelvo_input_" + key;
        var el = document.getElementById(id);
        if (!el) {
            el = document.createElement($9 ? "textarea" : "input");
            el.id = id;
            el.className = "zelvo-input";
            el.placeholder = zelvoText($5);
            el.value = zelvoText($11);
            var s = el.style;
            s.position = "absolute"; s.background = "transparent"; s.border = "none"; s.outline = "none";
            s.zIndex = "500"; s.fontFamily = window.zelvoFont; s.boxSizing = "border-box"; s.padding = "0 14px";
            if ($9) { s.resize = "none"; s.paddingTop = "10px"; }
            (["keydown", "keyup", "keypress"]).forEach(function(n) {
                el.addEventListener(n, function(e) { e.stopPropagation(); });
            });
            function write() { zelvoSetNamedString(key, el.value); }
            el.addEventListener("input", write);
            el.addEventListener("change", write);
            document.body.appendChild(el);
            write();
        }
        if (!$9) el.type = $10 ? "password" : "text";
        el.dataset.rendered = "1";
        window.zelvoFrameInputs.push(el);
        el.style.color = zelvoColour($6) || "#ffffff";
        el.style.display = "block";
        var canvas = document.getElementById("canvas");
        var r = canvas ? canvas.getBoundingClientRect() : ({left: 0, top: 0});
        el.style.left = (r.left + window.scrollX + $1) + "px";
        el.style.top = (r.top + window.scrollY + $2) + "px";
        el.style.width = $3 + "px";
        el.style.height = $4 + "px";
        el.style.fontSize = ($8 || 15) + "px";
        el.style.borderRadius = ($7 || 8) + "px";
        var clip = zelvoText($12);
        if (el.style.clipPath !== clip) el.style.clipPath = clip;
    }, key, x, y, w, h, hint, colour, radius, fontSize, multiLine, password, current, clip);
}
