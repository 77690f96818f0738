// Button state from the frame's pointer sample, and the button face.
// States: 0 normal, 1 hovered, 2 clicked in this frame, 3 held down.

#include <emscripten.h>

#include "page_helpers.h"
#include "web_runtime.h"

int zelvo_ui_button(float x, float y, float w, float h) {
    int taken = zelvo_press_taken(x, y, w, h);
    // A taken press counts even when the pointer is no longer over the button, so it is tested on
    // both paths; only the hand cursor and states 1 and 3 need the pointer here.
    if (!zelvo_pointer_over(x, y, w, h)) return taken ? 2 : 0;
    zelvo_cursor_request = 1;
    if (taken) return 2;
    return zelvo_pointer.down ? 3 : 1;
}

// Only returns the shift; zelvo_draw_button paints at the y it is given, so the caller has to add
// it.
float zelvo_get_button_offset_y(int state) { return state == 2 || state == 3 ? 1.0f : 0.0f; }

void zelvo_draw_button(float x, float y, float w, float h, float radius, const char* background, const char* border,
                       float borderWidth, int state) {
    zelvo_install_page_helpers();
    EM_ASM({
        var g = window.zelvoContext();
        if (!g) return;
        var bg = zelvoColour($5);
        var border = zelvoColour($6);
        var pressed = $8 === 2 || $8 === 3;
        var hovered = $8 === 1;
        var transparent = !bg || bg === "transparent";
        g.save();
        zelvoRoundRect(g, $0, $1, $2, $3, $4);
        if (!transparent) {
            g.shadowColor = "rgba(0, 0, 0, " + (pressed ? 0.16 : hovered ? 0.25 : 0.20) + ")";
            g.shadowBlur = pressed ? 2.0 : hovered ? 6.0 : 4.0;
            g.shadowOffsetY = pressed ? 1.0 : hovered ? 2.5 : 2.0;
            g.fillStyle = bg;
            g.fill();
            // The shadow setting would otherwise carry over to the tints, the border and the
            // ripples below.
            g.shadowColor = "transparent";
            g.fill();
        }
        if (hovered) { g.fillStyle = "rgba(255, 255, 255, 0.08)"; g.fill(); }
        if (pressed) { g.fillStyle = transparent ? "rgba(255, 255, 255, 0.14)" : "rgba(0, 0, 0, 0.14)"; g.fill(); }
        if (border && $7 > 0) { g.strokeStyle = border; g.lineWidth = $7; g.stroke(); }
        else if (hovered && !transparent) { g.strokeStyle = "rgba(255, 255, 255, 0.20)"; g.lineWidth = 1; g.stroke(); }
        // A click starts a ripple from the pointer (the centre when the
        // pointer is off the face); ripples grow and fade over 420 ms.
        var ripples = window.zelvoRipples = window.zelvoRipples || [];
        var now = performance.now();
        if ($8 === 2) {
            var mx = window.mouseX || 0;
            var my = window.mouseY || 0;
            // A coordinate of 0 counts as no pointer. With x 100 and width 80, a pointer at 130
            // starts the ripple at 130, one at 300 at the centre, 140.
            var sx = mx && mx >= $0 && mx <= $0 + $2 ? mx : $0 + $2 / 2;
            var sy = my && my >= $1 - 10 && my <= $1 + $3 + 10 ? my : $1 + $3 / 2;
            // The radius is 1.25 times the diagonal, enough to cover the face from a corner: 80 by
            // 60 gives 125. The parentheses keep the object's commas from splitting the macro's
            // arguments.
            ripples.push(({x: sx, y: sy, maxR: Math.sqrt($2 * $2 + $3 * $3) * 1.25, startTime: now, duration: 420,
                           btnX: $0, btnY: $1, btnW: $2, btnH: $3, btnR: $4}));
        }
        g.save();
        zelvoRoundRect(g, $0, $1, $2, $3, $4);
        g.clip();
        ripples.forEach(function(r) {
            // Ripples belong to a button by position, not id. The slack in y keeps a ripple alive
            // when the pressed face moves down by one.
            if (r.btnX !== $0 || Math.abs(r.btnY - $1) >= 15) return;
            var p = (now - r.startTime) / r.duration;
            // Finished ripples are skipped here and stay in the list until it grows past 25.
            if (p < 0 || p > 1) return;
            g.beginPath();
            // Fast at first, then slowing: halfway through, the radius is already about 82% of
            // maxR, while the opacity has fallen evenly to 0.175.
            g.arc(r.x, r.y, r.maxR * (1 - Math.pow(1 - p, 2.5)), 0, Math.PI * 2);
            g.fillStyle = "rgba(255, 255, 255, " + (0.35 * (1 - p)).toFixed(3) + ")";
            g.fill();
        });
        g.restore();
        if (ripples.length > 25)
            window.zelvoRipples = ripples.filter(function(r) { return now - r.startTime <= r.duration; });
        g.restore();
    }, x, y, w, h, radius, background, border, borderWidth, state);
}
