// The frame protocol: init opens the page, start_loop hands the frame
// function to the browser's animation frames, and every frame begins by
// sampling the canvas size and the pointer and ends by applying the cursor.

#include <emscripten.h>
#include <stddef.h>

#include "web_runtime.h"

ZelvoPointer zelvo_pointer = {.x = -100000.0f, .y = -100000.0f, .press_x = -100000.0f, .press_y = -100000.0f};
float zelvo_screen_width = 1280.0f;
float zelvo_screen_height = 720.0f;
int zelvo_cursor_request = 0;

static void (*g_frame_function)(void);

int zelvo_point_inside(float px, float py, float x, float y, float w, float h) {
    return px >= x && px <= x + w && py >= y && py <= y + h;
}

// The pointer globals live on the page, so snippets of widget faces read the
// same values as the runtime; they start off-canvas.
static void install_pointer_listeners(void) {
    EM_ASM({
        window.mouseX = -100000; window.mouseY = -100000;
        window.mouseClicked = 0; window.mouseDownState = 0;
        window.wheelDelta = 0; window.wheelDeltaX = 0;
        window.zelvoPressId = 0; window.zelvoReleaseId = 0;
        var canvas = document.getElementById("canvas");
        var target = canvas || window;
        function place(e) {
            var r = canvas ? canvas.getBoundingClientRect() : ({left: 0, top: 0});
            window.mouseX = e.clientX - r.left; window.mouseY = e.clientY - r.top;
        }
        // Moves over a text input kept over the canvas count too: the wheel
        // over a field in a list must reach the list.
        window.addEventListener("pointermove", place);
        target.addEventListener("pointerdown", function(e) {
            place(e);
            window.mouseDownState = 1;
            window.zelvoPressId++;
            window.zelvoPressX = window.mouseX; window.zelvoPressY = window.mouseY;
        });
        window.addEventListener("pointerup", function(e) {
            place(e);
            if (window.mouseDownState) {
                window.mouseClicked = 1;
                window.zelvoClickX = window.mouseX; window.zelvoClickY = window.mouseY;
                window.zelvoReleaseId = window.zelvoPressId;
            }
            window.mouseDownState = 0;
        });
        target.addEventListener("pointerleave", function(e) {
            var onInput = e.relatedTarget && e.relatedTarget.classList && e.relatedTarget.classList.contains("zelvo-input");
            if (!window.mouseDownState && !onInput) { window.mouseX = -100000; window.mouseY = -100000; }
        });
        window.addEventListener("wheel", function(e) {
            window.wheelDelta = (window.wheelDelta || 0) + e.deltaY;
            window.wheelDeltaX = (window.wheelDeltaX || 0) + e.deltaX;
        }, {passive: true});
    });
}

// The page made by the web build already carries the header's title and
// background, from more forms of them than a text literal; these fill in
// only what a page left unset.
void zelvo_web_init(const char* title, const char* background, int width, int height) {
    zelvo_screen_width = (float)width;
    zelvo_screen_height = (float)height;
    EM_ASM({
        var title = $0 ? UTF8ToString($0) : "";
        var bg = $1 ? UTF8ToString($1) : "";
        if (title && !document.title) document.title = title;
        var root = document.documentElement;
        if (bg && !getComputedStyle(root).getPropertyValue("--app-bg").trim()) {
            root.style.setProperty("--app-bg", bg);
            document.body.style.backgroundColor = bg;
            var box = document.getElementById("canvas-container");
            if (box) box.style.backgroundColor = bg;
        }
    }, title, background);
    install_pointer_listeners();
}

static void size_canvases(void) {
    zelvo_screen_width = (float)EM_ASM_DOUBLE({ return window.innerWidth || 1280; });
    zelvo_screen_height = (float)EM_ASM_DOUBLE({ return window.innerHeight || 720; });
    EM_ASM({
        var w = $0; var h = $1; var ratio = window.devicePixelRatio || 1.0;
        var bw = Math.round(w * ratio); var bh = Math.round(h * ratio);
        (["canvas", "textCanvas"]).forEach(function(id) {
            var c = document.getElementById(id);
            if (!c) return;
            if (c.width !== bw) c.width = bw;
            if (c.height !== bh) c.height = bh;
            c.style.width = w + "px"; c.style.height = h + "px";
        });
        var t = document.getElementById("textCanvas");
        if (t) {
            var g = t.getContext("2d");
            g.setTransform(1, 0, 0, 1, 0, 0);
            g.clearRect(0, 0, t.width, t.height);
            g.scale(ratio, ratio);
        }
    }, zelvo_screen_width, zelvo_screen_height);
}

static void sample_pointer(void) {
    zelvo_pointer.x = (float)EM_ASM_DOUBLE({ return window.mouseX === undefined ? -100000 : window.mouseX; });
    zelvo_pointer.y = (float)EM_ASM_DOUBLE({ return window.mouseY === undefined ? -100000 : window.mouseY; });
    zelvo_pointer.clicked = EM_ASM_INT({ var c = window.mouseClicked | 0; window.mouseClicked = 0; return c; });
    // A click lands where the button was let go, even when the pointer
    // moved on before this frame.
    if (zelvo_pointer.clicked) {
        zelvo_pointer.x = (float)EM_ASM_DOUBLE({ return window.zelvoClickX; });
        zelvo_pointer.y = (float)EM_ASM_DOUBLE({ return window.zelvoClickY; });
    }
    zelvo_pointer.down = EM_ASM_INT({ return window.mouseDownState | 0; });
    int press_id = EM_ASM_INT({ return window.zelvoPressId | 0; });
    if (press_id != zelvo_pointer.press_id) {
        zelvo_pointer.press_id = press_id;
        zelvo_pointer.press_x = (float)EM_ASM_DOUBLE({ return window.zelvoPressX; });
        zelvo_pointer.press_y = (float)EM_ASM_DOUBLE({ return window.zelvoPressY; });
    }
    zelvo_pointer.release_id = EM_ASM_INT({ return window.zelvoReleaseId | 0; });
    zelvo_pointer.wheel_y = (float)EM_ASM_DOUBLE({ var d = window.wheelDelta || 0; window.wheelDelta = 0; return d; });
    zelvo_pointer.wheel_x = (float)EM_ASM_DOUBLE({ var d = window.wheelDeltaX || 0; window.wheelDeltaX = 0; return d; });
}

void zelvo_web_begin_frame(void) {
    size_canvases();
    sample_pointer();
    zelvo_cursor_request = 0;
    zelvo_forget_backdrop();
    zelvo_presses_begin_frame();
    zelvo_inputs_begin_frame();
}

void zelvo_web_end_frame(void) {
    zelvo_close_open_regions();
    zelvo_presses_end_frame();
    zelvo_inputs_end_frame();
    zelvo_cover_end_frame();
    // The wheel scrolls the page unless a region under the pointer took it.
    if (zelvo_pointer.wheel_y != 0.0f) zelvo_scroll_apply_wheel(zelvo_pointer.wheel_y);
    EM_ASM({
        var names = (["default", "pointer", "text", "ew-resize", "not-allowed"]);
        var cursor = names[$0] || "default";
        var c = document.getElementById("canvas");
        if (c && c.style.cursor !== cursor) c.style.cursor = cursor;
        if (document.body.style.cursor !== cursor) document.body.style.cursor = cursor;
    }, zelvo_cursor_request);
}

static void run_frame(void) {
    zelvo_frame_memory_begin();
    if (g_frame_function) g_frame_function();
    zelvo_frame_memory_end();
}

// main returns right after this call; the browser keeps calling the frame.
void zelvo_web_start_loop(void (*frame)(void)) {
    g_frame_function = frame;
    emscripten_set_main_loop(run_frame, 0, 0);
}

float zelvo_get_screen_width(void) { return zelvo_screen_width; }
float zelvo_get_screen_height(void) { return zelvo_screen_height; }
float zelvo_get_mouse_x(void) { return zelvo_pointer.x; }
float zelvo_get_mouse_y(void) { return zelvo_pointer.y; }
int zelvo_get_mouse_clicked(void) { return zelvo_pointer.clicked; }

// Codes: 1 pointer, 2 text, 3 horizontal resize, 4 not allowed, else default.
void zelvo_request_cursor(int cursor) { zelvo_cursor_request = cursor; }

int zelvo_is_hovered(float x, float y, float w, float h) { return zelvo_pointer_over(x, y, w, h); }

int zelvo_is_clicked(float x, float y, float w, float h) { return zelvo_press_taken(x, y, w, h); }

// One drawing context for the page; its value only has to be non-null.
static int g_vg_context;
void* zelvo_get_vg(void) { return &g_vg_context; }

// The canvas always follows the window; the flag is kept for the header's
// responsive setting and changes nothing more.
static int g_responsive = 1;
void zelvo_web_set_responsive(int on) { g_responsive = on; }
