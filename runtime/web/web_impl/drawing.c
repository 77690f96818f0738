// Texts and boxes on the page's 2-D text canvas, at canvas coordinates.

#include <emscripten.h>

#include "page_helpers.h"
#include "web_runtime.h"

// The text set into lines within `width` (no wrapping at 10 or less), from
// its top-left corner, or from its top centre or top right by `align`.
void zelvo_draw_text(float x, float y, const char* text, const char* colour, float size, const char* align,
                     const char* weight, float width) {
    zelvo_install_page_helpers();
    EM_ASM({
        var g = window.zelvoContext();
        if (!g) return;
        var size = $4 > 0 ? $4 : 16;
        var heading = size >= 36;
        var lineHeight = zelvoLineHeight(size);
        var halfLine = lineHeight / 2 + size * (heading ? 0.08 : 0.18);
        g.save();
        zelvoTextFont(g, size, zelvoText($6));
        g.fillStyle = zelvoColour($3) || "#000000";
        g.textAlign = zelvoText($5) || "left";
        g.textBaseline = "middle";
        g.direction = "ltr";
        var top = $1;
        zelvoTextLines(g, zelvoText($2), $7).forEach(function(line) {
            g.fillText(line, $0, top + halfLine);
            top += lineHeight;
        });
        g.restore();
    }, x, y, text, colour, size, align, weight, width);
}

// The width of the text's widest paragraph, unwrapped.
float zelvo_text_width(const char* text, float size, const char* weight) {
    zelvo_install_page_helpers();
    return (float)EM_ASM_DOUBLE({
        var g = window.zelvoContext();
        if (!g) return 0;
        g.save();
        zelvoTextFont(g, $1 > 0 ? $1 : 16, zelvoText($2));
        var widest = 0;
        zelvoText($0).split("\n").forEach(function(p) { widest = Math.max(widest, g.measureText(p).width); });
        g.restore();
        return Math.ceil(widest);
    }, text, size, weight);
}

// The height of the text set into lines within `width`, as it is drawn.
float zelvo_text_height(const char* text, float size, const char* weight, float width) {
    zelvo_install_page_helpers();
    return (float)EM_ASM_DOUBLE({
        var g = window.zelvoContext();
        var size = $1 > 0 ? $1 : 16;
        if (!g) return zelvoLineHeight(size);
        g.save();
        zelvoTextFont(g, size, zelvoText($2));
        var lines = zelvoTextLines(g, zelvoText($0), $3).length;
        g.restore();
        return lines * zelvoLineHeight(size);
    }, text, size, weight, width);
}

// Set by the modal backdrop: a dialog draws its panel as the next box, and
// that panel is raised over the dimmed page. Cleared when taken and at the
// start of every frame.
static int g_panel_follows_backdrop;

void zelvo_forget_backdrop(void) { g_panel_follows_backdrop = 0; }

// The dialog's panel: lifted by a deep shadow, "#0F172A" and "#334155" when
// its colours are empty, the border only when it has a width.
static void draw_raised_panel(float x, float y, float w, float h, float radius, const char* background,
                              const char* border, float borderWidth) {
    EM_ASM({
        var g = window.zelvoContext();
        if (!g) return;
        g.save();
        zelvoRoundRect(g, $0, $1, $2, $3, $4);
        g.shadowColor = "rgba(0, 0, 0, 0.5)"; g.shadowBlur = 16; g.shadowOffsetY = 8;
        g.fillStyle = zelvoColour($5) || "#0F172A"; g.fill();
        g.shadowColor = "transparent";
        if ($7 > 0) { g.strokeStyle = zelvoColour($6) || "#334155"; g.lineWidth = $7; g.stroke(); }
        g.restore();
    }, x, y, w, h, radius, background, border, borderWidth);
}

// An empty, "transparent", "வெளிப்படை" or "none" background leaves the box
// unfilled; the border is drawn when it has a colour and a width.
void zelvo_draw_box(float x, float y, float w, float h, float radius, const char* background, const char* border,
                    float borderWidth) {
    zelvo_install_page_helpers();
    if (g_panel_follows_backdrop) {
        g_panel_follows_backdrop = 0;
        draw_raised_panel(x, y, w, h, radius, background, border, borderWidth);
        return;
    }
    EM_ASM({
        var g = window.zelvoContext();
        if (!g) return;
        var bg = zelvoColour($5);
        var border = zelvoColour($6);
        g.save();
        zelvoArcRect(g, $0, $1, $2, $3, $4);
        if (bg && bg !== "transparent" && bg !== "வெளிப்படை" && bg !== "none") { g.fillStyle = bg; g.fill(); }
        if (border && $7 > 0) { g.strokeStyle = border; g.lineWidth = $7; g.stroke(); }
        g.restore();
    }, x, y, w, h, radius, background, border, borderWidth);
}

// Covers the screen with the colour (without one, with the plain dimming
// layer, black at 0.35); the page beneath takes no pointer while it shows.
void zelvo_draw_modal_backdrop(float w, float h, const char* colour) {
    zelvo_install_page_helpers();
    zelvo_cover_begin(0, 0, w, h);
    g_panel_follows_backdrop = 1;
    EM_ASM({
        var g = window.zelvoContext();
        if (!g) return;
        var colour = zelvoColour($2);
        g.save();
        if (colour) { g.fillStyle = colour; g.fillRect(0, 0, $0, $1); }
        else zelvoDim(g, 0, 0, $0, $1, 1);
        g.restore();
    }, w, h, colour);
}
