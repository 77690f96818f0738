// What the parts of the web runtime share: the frame's pointer sample, the
// canvas size and the page scroll. Generated code sees none of this; it calls
// the zelvo_* functions only.
#pragma once

#include <stdint.h>

// The pointer as sampled at the start of the frame, in canvas pixels. It
// starts far off the canvas so that nothing looks hovered before a move.
typedef struct {
    float x;
    float y;
    int clicked;  // a press ended inside the page during the last frame
    int down;     // the button is held
    int press_id;    // counts presses; a new value means a press began
    float press_x;   // where the latest press began
    float press_y;
    int release_id;  // the press that the click of this frame ended
    float wheel_x;  // wheel movement not yet taken by a list or the page
    float wheel_y;
} ZelvoPointer;

extern ZelvoPointer zelvo_pointer;
extern float zelvo_screen_width;
extern float zelvo_screen_height;
extern int zelvo_cursor_request;

// True while (px, py) lies inside the rectangle.
int zelvo_point_inside(float px, float py, float x, float y, float w, float h);

// True while the pointer is over the rectangle and inside every open list
// region: items scrolled out of a list's sight are not hit.
int zelvo_pointer_over(float x, float y, float w, float h);
// The same for any point: inside the rectangle, every open region, and not
// under a panel or backdrop drawn after it.
int zelvo_point_visible(float px, float py, float x, float y, float w, float h);

// Presses: every pressable rectangle drawn in a frame registers here, in
// drawing order; 1 means a press that began on it, where it lay on top,
// ended on it in this frame. At most one rectangle takes each press.
int zelvo_press_taken(float x, float y, float w, float h);
void zelvo_presses_begin_frame(void);
void zelvo_presses_end_frame(void);
// Ends the regions a frame left open, so the next frame starts with none.
void zelvo_close_open_regions(void);
int zelvo_ui_regions_suspend(void);
void zelvo_ui_regions_resume(int base);
// A floating panel or backdrop drawn in this frame: what the next frame
// draws before it is not hit where it lies.
void zelvo_cover_begin(float x, float y, float w, float h);
void zelvo_cover_end_frame(void);
int zelvo_cover_count(void);
// True when a cover begun in this frame after the first `first` ones meets
// the rectangle.
int zelvo_covered_after(int first, float x, float y, float w, float h);
// Cuts the rectangle to the canvas and every open region; 0 when nothing
// of it is left.
int zelvo_visible_part(float* x, float* y, float* w, float* h);
// Text inputs drawn in a frame are settled at its end.
void zelvo_inputs_begin_frame(void);
void zelvo_inputs_end_frame(void);
// The dialog's panel follows its backdrop; a new frame forgets a backdrop.
void zelvo_forget_backdrop(void);

// Page scroll: the wheel moves it, anchors jump to it.
void zelvo_scroll_apply_wheel(float delta);
float zelvo_scroll_offset(void);
void zelvo_scroll_set(float y);

// Duplicates a text into memory the runtime owns; NULL gives an empty text.
char* zelvo_copy_text(const char* text);
// Duplicates a text into the program's memory (the frame's, during a frame):
// the form of every text the runtime hands to generated code.
char* zelvo_program_text(const char* text);
// Frees a block the runtime kept once the frame running now has ended.
void zelvo_release_later(void* kept);
// Around every frame: its allocations go to the frame arena, emptied at its end.
void zelvo_frame_memory_begin(void);
void zelvo_frame_memory_end(void);
// Shows that memory ran out, stops the frames and ends the program.
_Noreturn void zelvo_out_of_memory(void);
// The page-side half: the message over the canvas and in the console.
void zelvo_js_out_of_memory(void);
