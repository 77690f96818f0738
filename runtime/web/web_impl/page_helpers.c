// Page-side helpers that the drawing snippets share, installed once: the font
// family, the rounded-rectangle path, the setting of text into lines and the
// 2-D context of the text canvas.

#include <emscripten.h>

#include "page_helpers.h"

static const char* const FONT_FAMILY = "\"Noto Sans Tamil\", Arial, sans-serif";
// The colour words of the language, as a colour literal's text arrives; any
// other text ("#RGB", "#RRGGBB", "#RRGGBBAA", CSS names, rgba(...)) is CSS.
static const char* const TAMIL_COLOURS =
    "{\"வெள்ளை\": \"rgb(255, 255, 255)\", \"கருப்பு\": \"rgb(0, 0, 0)\", \"சிவப்பு\": \"rgb(255, 0, 0)\","
    " \"பச்சை\": \"rgb(0, 255, 0)\", \"நீலம்\": \"rgb(0, 0, 255)\", \"மஞ்சள்\": \"rgb(255, 255, 0)\","
    " \"ஆரஞ்சு\": \"rgb(255, 165, 0)\", \"ஊதா\": \"rgb(128, 0, 128)\", \"இளஞ்சிவப்பு\": \"rgb(255, 191, 204)\","
    " \"சாம்பல்\": \"rgb(128, 128, 128)\", \"பழுப்பு\": \"rgb(166, 41, 41)\", \"வானநீலம்\": \"rgb(135, 207, 235)\","
    " \"தங்கம்\": \"rgb(255, 214, 0)\", \"வெள்ளி\": \"rgb(191, 191, 191)\", \"சுண்ணாம்பு\": \"rgb(0, 255, 0)\","
    " \"கடல்நீலம்\": \"rgb(0, 105, 148)\", \"வெளிப்படை\": \"transparent\"}";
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
            // A negative radius would throw; one above half a side is cut.
            r = Math.max(0, Math.min(r, Math.abs(w) / 2, Math.abs(h) / 2));
            if (r > 0 && g.roundRect) g.roundRect(x, y, w, h, r);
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
        // Small faces that several drawers share.
        window.zelvoDim = function(g, x, y, w, h, strength) {
            zelvoRoundRect(g, x, y, w, h, 2);
            g.fillStyle = "rgba(0, 0, 0, " + strength * 0.35 + ")";
            g.fill();
        };
        window.zelvoAccent = function(g, x, y, w, h) {
            zelvoRoundRect(g, x, y, w, h, 2.5);
            g.fillStyle = "rgba(56, 189, 248, 0.75)";
            g.fill();
        };
        window.zelvoCheck = function(g, x, y, s, colour, width) {
            g.beginPath();
            g.moveTo(x + 0.26 * s, y + 0.50 * s);
            g.lineTo(x + 0.44 * s, y + 0.69 * s);
            g.lineTo(x + 0.74 * s, y + 0.32 * s);
            g.strokeStyle = colour || "#ffffff"; g.lineWidth = width; g.lineCap = "round"; g.lineJoin = "round";
            g.stroke();
        };
        // How a text is set: paragraphs split at line feeds; with a maximum
        // width above 10 they wrap at spaces, and a first word wider than the
        // line stays whole on its own line. Headings (36 pixels and up) get
        // tighter lines. The drawer and the measurers share it.
        window.zelvoTextFont = function(g, size, weight) {
            g.font = (weight || "normal") + " " + size + "px " + window.zelvoFont;
        };
        window.zelvoLineHeight = function(size) { return Math.floor(size * (size >= 36 ? 1.15 : 1.4)); };
        window.zelvoTextLines = function(g, text, maxWidth) {
            var lines = [];
            text.split("\n").forEach(function(paragraph) {
                if (!(maxWidth > 10) || g.measureText(paragraph).width <= maxWidth) { lines.push(paragraph); return; }
                var current = "";
                paragraph.split(" ").forEach(function(word) {
                    var trial = current ? current + " " + word : word;
                    if (current && g.measureText(trial).width > maxWidth) { lines.push(current); current = word; }
                    else current = trial;
                });
                lines.push(current);
            });
            return lines;
        };
        window.zelvoText = function(p) { return p ? UTF8ToString(p) : ""; };
        window.zelvoColourNames = JSON.parse(UTF8ToString($1));
        window.zelvoColour = function(p) {
            var text = zelvoText(p).trim();
            return window.zelvoColourNames[text] || text;
        };
    }, FONT_FAMILY, TAMIL_COLOURS);
}
