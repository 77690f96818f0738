// The NanoVG calls of the declaration table, drawn on the page's 2-D text
// canvas. The context argument is the runtime's single context and is not
// read. NanoVG's defaults hold: white fill, black stroke, left-baseline text.

#include <emscripten.h>

#include "web_impl/page_helpers.h"

// Turns path, paint, text and image calls into operations on the 2-D context that
// window.zelvoContext() gives; without a context nothing is drawn. Shapes and lines add to the
// canvas's current path until a fill or stroke paints it, so a new drawing starts with
// nvgBeginPath. Line width, font size and alignment wait in window.zelvoVg and reach the context
// only when something is painted. ensure_state makes that object, so whatever reads or writes it
// calls ensure_state first.
enum { ALIGN_LEFT = 1, ALIGN_CENTER = 2, ALIGN_RIGHT = 4, ALIGN_TOP = 8, ALIGN_MIDDLE = 16, ALIGN_BOTTOM = 32 };

static void ensure_state(void) {
    zelvo_install_page_helpers();
    // An existing object is kept, so settings and images last from call to call. Alignment 65 is
    // 64 + 1: none of the bits 2 to 32 that nvgText tests is set, which gives left and alphabetic.
    // The parentheses round the object keep its commas inside one macro argument; braces alone
    // would not.
    EM_ASM({
        if (window.zelvoVg) return;
        window.zelvoVg = ({fontSize: 16, align: 65, fill: "#ffffff", stroke: "#000000", width: 1, images: ({}), next: 1});
    });
}

void nvgBeginPath(void* vg) {
    (void)vg;
    ensure_state();
    EM_ASM({ var g = window.zelvoContext(); if (g) g.beginPath(); });
}

void nvgRect(void* vg, float x, float y, float w, float h) {
    (void)vg;
    EM_ASM({ var g = window.zelvoContext(); if (g) g.rect($0, $1, $2, $3); }, x, y, w, h);
}

void nvgRoundedRect(void* vg, float x, float y, float w, float h, float r) {
    (void)vg;
    // The radius is held between 0 and half the shorter side: for 100 by 20, a radius of 30
    // becomes 10. A browser without roundRect gets square corners.
    EM_ASM({
        var g = window.zelvoContext();
        if (!g) return;
        if (g.roundRect) g.roundRect($0, $1, $2, $3, Math.max(0, Math.min($4, $2 / 2, $3 / 2)));
        else g.rect($0, $1, $2, $3);
    }, x, y, w, h, r);
}

void nvgCircle(void* vg, float cx, float cy, float r) {
    (void)vg;
    // Moving to the arc's start, at angle 0, keeps arc from joining the circle to the previous
    // point with a line.
    EM_ASM({ var g = window.zelvoContext(); if (g) { g.moveTo($0 + $2, $1); g.arc($0, $1, $2, 0, Math.PI * 2); } },
           cx, cy, r);
}

void nvgMoveTo(void* vg, float x, float y) {
    (void)vg;
    EM_ASM({ var g = window.zelvoContext(); if (g) g.moveTo($0, $1); }, x, y);
}

void nvgLineTo(void* vg, float x, float y) {
    (void)vg;
    EM_ASM({ var g = window.zelvoContext(); if (g) g.lineTo($0, $1); }, x, y);
}

void nvgClosePath(void* vg) {
    (void)vg;
    EM_ASM({ var g = window.zelvoContext(); if (g) g.closePath(); });
}

void nvgFill(void* vg) {
    (void)vg;
    ensure_state();
    EM_ASM({ var g = window.zelvoContext(); if (g) { g.fillStyle = window.zelvoVg.fill; g.fill(); } });
}

void nvgStroke(void* vg) {
    (void)vg;
    ensure_state();
    EM_ASM({
        var g = window.zelvoContext();
        if (!g) return;
        g.strokeStyle = window.zelvoVg.stroke;
        g.lineWidth = window.zelvoVg.width;
        g.stroke();
    });
}

void nvgStrokeWidth(void* vg, float width) {
    (void)vg;
    ensure_state();
    EM_ASM({ window.zelvoVg.width = $0; }, width);
}

void nvgFontSize(void* vg, float size) {
    (void)vg;
    ensure_state();
    EM_ASM({ window.zelvoVg.fontSize = $0; }, size);
}

// Every face is drawn in the runtime's font family, which covers Tamil.
void nvgFontFace(void* vg, const char* face) {
    (void)vg;
    (void)face;
    ensure_state();
}

void nvgTextAlign(void* vg, int align) {
    (void)vg;
    ensure_state();
    EM_ASM({ window.zelvoVg.align = $0; }, align);
}

// Draws the text (up to `end` when given) and returns the x where it ends.
float nvgText(void* vg, float x, float y, const char* text, const char* end) {
    (void)vg;
    ensure_state();
    // -1 means reading up to the terminating NUL, also when `end` lies before `text`.
    int length = text && end && end >= text ? (int)(end - text) : -1;
    // The width is measured before restore, while the font still applies. With x 100 and width 40
    // the result is 140 for left, 120 for centre and 100 for right.
    return (float)EM_ASM_DOUBLE({
        var g = window.zelvoContext();
        var s = window.zelvoVg;
        if (!g || !$2) return $0;
        var text = $3 >= 0 ? UTF8ToString($2, $3) : UTF8ToString($2);
        g.save();
        g.font = s.fontSize + "px " + window.zelvoFont;
        g.fillStyle = s.fill;
        g.textAlign = (s.align & 2) ? "center" : (s.align & 4) ? "right" : "left";
        g.textBaseline = (s.align & 8) ? "top" : (s.align & 16) ? "middle" : (s.align & 32) ? "bottom" : "alphabetic";
        g.fillText(text, $0, $1);
        var width = g.measureText(text).width;
        g.restore();
        if (s.align & 2) return $0 + width / 2;
        if (s.align & 4) return $0;
        return $0 + width;
    }, x, y, text, length);
}

void nvgSave(void* vg) {
    (void)vg;
    EM_ASM({ var g = window.zelvoContext(); if (g) g.save(); });
}

void nvgRestore(void* vg) {
    (void)vg;
    EM_ASM({ var g = window.zelvoContext(); if (g) g.restore(); });
}

void nvgTranslate(void* vg, float x, float y) {
    (void)vg;
    EM_ASM({ var g = window.zelvoContext(); if (g) g.translate($0, $1); }, x, y);
}

// Images are loaded by the browser from the path; the handle names the path.
int nvgCreateImage(void* vg, const char* path, int flags) {
    (void)vg;
    (void)flags;
    ensure_state();
    // Handles count from 1, leaving 0 for a null path. The handle returns at once, while the image
    // may still be loading.
    return EM_ASM_INT({
        if (!$0) return 0;
        var s = window.zelvoVg;
        var img = new Image();
        img.src = UTF8ToString($0);
        var id = s.next++;
        s.images[id] = img;
        return id;
    }, path);
}

void nvgDeleteImage(void* vg, int image) {
    (void)vg;
    ensure_state();
    // Handles are not reused, since `next` only grows; an unknown one changes nothing.
    EM_ASM({ delete window.zelvoVg.images[$0]; }, image);
}
