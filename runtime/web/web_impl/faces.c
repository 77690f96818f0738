// Faces of the other controls (radio, switch, slider), images and progress
// indicators. Colours left empty take the accent palette: "#38BDF8" active,
// "#1E293B" and "#334155" tracks, white thumbs.

#include <emscripten.h>

#include "page_helpers.h"

// x and y are the top left corner of the circle's box. The ring is stroked on the outline, so half
// its width falls outside: diameter 20 with border 2 measures 22 across. The dot of a selected
// radio has half the radius, here 5. A border width of 0 leaves out the ring but not the dot.
void zelvo_draw_radio(float x, float y, float diameter, int selected, const char* active, const char* inactive,
                      const char* background, float borderWidth) {
    zelvo_install_page_helpers();
    EM_ASM({
        var g = window.zelvoContext();
        if (!g) return;
        var r = $2 / 2;
        var active = zelvoColour($4) || "#38BDF8";
        var bg = zelvoColour($6) || "transparent";
        g.save();
        g.beginPath(); g.arc($0 + r, $1 + r, r, 0, Math.PI * 2);
        if (bg !== "transparent") { g.fillStyle = bg; g.fill(); }
        g.strokeStyle = $3 ? active : (zelvoColour($5) || "#64748B");
        if ($7 > 0) { g.lineWidth = $7; g.stroke(); }
        if ($3) { g.beginPath(); g.arc($0 + r, $1 + r, r * 0.5, 0, Math.PI * 2); g.fillStyle = active; g.fill(); }
        g.restore();
    }, x, y, diameter, selected, active, inactive, background, borderWidth);
}

// The thumb is 5 smaller than the height, which leaves a gap of 2.5 around it. For x 0, width 44
// and height 24 it is 19 across, with its centre at 32 when on and at 12 when off. The shadow is
// set only after the track is painted, so that it falls from the thumb alone.
void zelvo_draw_switch(float x, float y, float w, float h, int on, const char* onColour, const char* offColour,
                       const char* offBorder, const char* thumb) {
    zelvo_install_page_helpers();
    EM_ASM({
        var g = window.zelvoContext();
        if (!g) return;
        g.save();
        zelvoRoundRect(g, $0, $1, $2, $3, $3 / 2);
        g.fillStyle = $4 ? (zelvoColour($5) || "#38BDF8") : (zelvoColour($6) || "#1E293B");
        g.fill();
        if (!$4) { g.strokeStyle = zelvoColour($7) || "#475569"; g.lineWidth = 1.5; g.stroke(); }
        var d = $3 - 5;
        var cx = $4 ? $0 + $2 - 2.5 - d / 2 : $0 + 2.5 + d / 2;
        g.shadowColor = "rgba(0, 0, 0, 0.28)"; g.shadowBlur = 4; g.shadowOffsetY = 1.5;
        g.beginPath(); g.arc(cx, $1 + $3 / 2, d / 2, 0, Math.PI * 2);
        g.fillStyle = zelvoColour($8) || "#ffffff"; g.fill();
        g.restore();
    }, x, y, w, h, on, onColour, offColour, offBorder, thumb);
}

// The track is centred in the height: y 10, height 30 and track height 6 put its top at 22. The
// ratio is not clamped here, so the caller must keep it within 0 to 1. With width 200 and ratio
// 0.25 the active part is 50 wide and the thumb's centre sits at its end; at 0 and 1 half the
// thumb extends past the track.
void zelvo_draw_slider(float x, float y, float w, float h, float ratio, float trackHeight, float thumbSize,
                       const char* active, const char* inactive, const char* thumb, const char* thumbBorder) {
    zelvo_install_page_helpers();
    EM_ASM({
        var g = window.zelvoContext();
        if (!g) return;
        var ty = $1 + ($3 - $5) / 2;
        var active = zelvoColour($7) || "#38BDF8";
        g.save();
        zelvoRoundRect(g, $0, ty, $2, $5, $5 / 2);
        g.fillStyle = zelvoColour($8) || "#334155"; g.fill();
        if ($2 * $4 > 0) { zelvoRoundRect(g, $0, ty, $2 * $4, $5, $5 / 2); g.fillStyle = active; g.fill(); }
        g.shadowColor = "rgba(0, 0, 0, 0.35)"; g.shadowBlur = 5; g.shadowOffsetY = 2;
        g.beginPath(); g.arc($0 + $2 * $4, $1 + $3 / 2, $6 / 2, 0, Math.PI * 2);
        g.fillStyle = zelvoColour($9) || "#ffffff"; g.fill();
        g.shadowColor = "transparent";
        g.strokeStyle = zelvoColour($10) || active; g.lineWidth = 2.5; g.stroke();
        g.restore();
    }, x, y, w, h, ratio, trackHeight, thumbSize, active, inactive, thumb, thumbBorder);
}

// A negative value means unknown progress: an arc of 252 degrees turns with the clock, one round
// in about 1.26 seconds, so it moves only if the caller redraws it. From 0 to 100 the arc grows
// clockwise from the top; 25 gives a quarter circle.
void zelvo_draw_circular_progress(float cx, float cy, float radius, float lineWidth, const char* track,
                                  const char* colour, float value, const char* unused) {
    zelvo_install_page_helpers();
    (void)unused;
    EM_ASM({
        var g = window.zelvoContext();
        if (!g) return;
        var start = -Math.PI / 2;
        var sweep = 1.4 * Math.PI;
        if ($6 < 0) start += (Date.now() % 3600000) / 200;
        else if ($6 <= 100) sweep = 2 * Math.PI * $6 / 100;
        g.save();
        g.lineWidth = $3; g.lineCap = "round";
        g.beginPath(); g.arc($0, $1, $2, 0, Math.PI * 2);
        g.strokeStyle = zelvoColour($4) || "#1E293B"; g.stroke();
        g.beginPath(); g.arc($0, $1, $2, start, start + sweep);
        g.strokeStyle = zelvoColour($5) || "#38BDF8"; g.stroke();
        g.restore();
    }, cx, cy, radius, lineWidth, track, colour, value);
}

// The clip to the track stays in force for the fill, so neither the bar nor the moving pulse can
// paint outside the rounded ends. A known value is capped at the full width and never drawn
// narrower than the bar is high: width 200, height 10 and value 3 would give 6, and 10 is drawn.
void zelvo_draw_linear_progress(float x, float y, float w, float h, float radius, const char* track,
                                const char* colour, float value, const char* unused) {
    zelvo_install_page_helpers();
    (void)unused;
    EM_ASM({
        var g = window.zelvoContext();
        if (!g) return;
        g.save();
        zelvoRoundRect(g, $0, $1, $2, $3, $4);
        g.fillStyle = zelvoColour($5) || "#1E293B"; g.fill();
        g.clip();
        g.fillStyle = zelvoColour($6) || "#38BDF8";
        if ($7 >= 0) zelvoRoundRect(g, $0, $1, Math.max($3, $2 * Math.min(1, $7 / 100)), $3, $4);
        else {
            var pulse = $2 * 0.35;
            // The pulse enters from beyond the left edge and leaves past the right one. For width
            // 200 it is 70 wide and runs from -70 to 200 at a quarter unit per millisecond, 1080
            // ms a pass.
            zelvoRoundRect(g, $0 + ((Date.now() / 4) % ($2 + pulse)) - pulse, $1, pulse, $3, $4);
        }
        g.fill();
        g.restore();
    }, x, y, w, h, radius, track, colour, value);
}

// Each path is loaded once per page; nothing is drawn until it has loaded.
void zelvo_draw_image(float x, float y, float w, float h, float radius, const char* path) {
    zelvo_install_page_helpers();
    // The images are kept by path in window.zelvoImgs, which zelvo_draw_circle_avatar shares. A
    // failed load also reports complete but has no width; testing both keeps drawImage from
    // throwing on a broken image.
    EM_ASM({
        var g = window.zelvoContext();
        var path = zelvoText($5);
        if (!g || !path) return;
        window.zelvoImgs = window.zelvoImgs || {};
        var img = window.zelvoImgs[path];
        if (!img) { img = new Image(); img.src = path; window.zelvoImgs[path] = img; }
        if (!img.complete || !img.width) return;
        g.save();
        zelvoRoundRect(g, $0, $1, $2, $3, $4);
        g.clip();
        if ((path.indexOf("profile") >= 0 || path.indexOf("avatar") >= 0) && $4 > 0) {
            // These pictures fill the rectangle uncut in scale and lose what overhangs; others are
            // stretched to fit. A 400 by 200 image in a 100 by 100 box gets scale 0.5, so its
            // middle 200 by 200 is drawn.
            var scale = Math.max($2 / img.width, $3 / img.height);
            var sw = $2 / scale; var sh = $3 / scale;
            g.drawImage(img, (img.width - sw) / 2, (img.height - sh) / 2, sw, sh, $0, $1, $2, $3);
        } else g.drawImage(img, $0, $1, $2, $3);
        g.restore();
    }, x, y, w, h, radius, path);
}

// Generated code gives the badge's top-left corner and its diameter, the
// square its parent laid out for it.
void zelvo_draw_circle_avatar(float x, float y, float diameter, const char* background, const char* border,
                              float borderWidth, const char* image, const char* text) {
    // The script block works from the centre, so the corner is converted first.
    float radius = diameter * 0.5f, cx = x + radius, cy = y + radius;
    zelvo_install_page_helpers();
    EM_ASM({
        var g = window.zelvoContext();
        if (!g) return;
        var path = zelvoText($6);
        var text = zelvoText($7);
        g.save();
        g.beginPath(); g.arc($0, $1, $2, 0, Math.PI * 2);
        g.fillStyle = zelvoColour($3) || "#334155"; g.fill();
        window.zelvoImgs = window.zelvoImgs || {};
        var img = path ? window.zelvoImgs[path] : null;
        if (path && !img) { img = new Image(); img.src = path; window.zelvoImgs[path] = img; }
        if (img && img.complete && img.width) {
            // The clip takes the circle that is still the current path. The inner save and restore
            // end it before the border is stroked, whose outer half would otherwise be cut off.
            g.save(); g.clip();
            // The largest centred square is used, so the picture keeps its proportions: from 300
            // by 200, the 200 wide middle starting at 50.
            var side = Math.min(img.width, img.height);
            g.drawImage(img, (img.width - side) / 2, (img.height - side) / 2, side, side, $0 - $2, $1 - $2, 2 * $2, 2 * $2);
            g.restore();
        } else if (text) {
            // The text also stands in while the image is loading or when it failed. Its size
            // follows the radius: diameter 40 gives 16px.
            g.fillStyle = "#FFFFFF"; g.textAlign = "center"; g.textBaseline = "middle";
            g.font = "600 " + Math.round($2 * 0.8) + "px " + window.zelvoFont;
            g.fillText(text, $0, $1);
        }
        var border = zelvoColour($4);
        if (border && $5 > 0) { g.strokeStyle = border; g.lineWidth = $5; g.stroke(); }
        g.restore();
    }, cx, cy, radius, background, border, borderWidth, image, text);
}
