// Memory for lists, maps and text buffers, and the Sleep of generated code.

#include <emscripten.h>
#include <stdint.h>
#include <stdlib.h>

void* zelvo_malloc(int64_t size) {
    if (size < 0 || (uint64_t)size > SIZE_MAX) return NULL;
    return malloc((size_t)size);
}

void zelvo_free(void* block) { free(block); }

// A page cannot block; the wait holds the frame for that long, as on the
// native road it holds the program. Negative waits are no wait.
void Sleep(int64_t milliseconds) {
    if (milliseconds <= 0) return;
    double until = emscripten_get_now() + (double)milliseconds;
    while (emscripten_get_now() < until) {
    }
}
