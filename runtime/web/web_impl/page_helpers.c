// Page-side helpers that the drawing snippets share, installed once: the font
// family, the rounded-rectangle path and the 2-D context of the text canvas.

#include <emscripten.h>

#include "page_helpers.h"

static const char* const FONT_FAMILY = "\"Noto Sans Tamil\", Arial, sans-serif";
static int g_installed;

void zelvo_install_page_helpers(void) {
    if (g_installed) return;
    g_installed = 1;
    EM_ASM({
        window.zelvoFont = UTF8ToString($0);
        window.zelvoContext = function() {
            var c = document.getElementById("textCanvas");
            return c ? c.getContext("2d") : null;
        };
        window.zelvoRoundRect = function(g, x, y, w, h, r) {
            g.beginPath();
            if (r > 0 && g.roundRect) g.roundRect(x, y, w, h, Math.min(r, w / 2, h / 2));
            else g.rect(x, y, w, h);
        };
        window.zelvoArcRect = function(g, x, y, w, h, r) {
            r = Math.max(0, Math.min(r, w / 2, h / 2));
            g.beginPath();
            if (r === 0) { g.rect(x, y, w, h); return; }
            g.moveTo(x + r, y);
            g.arcTo(x + w, y, x + w, y + h, r);
            g.arcTo(x + w, y + h, x, y + h, r);
            g.arcTo(x, y + h, x, y, r);
            g.arcTo(x, y, x + w, y, r);
            g.closePath();
        };
        window.zelvoText = function(p) { return p ? UTF8ToString(p) : ""; };
    }, FONT_FAMILY);
}
