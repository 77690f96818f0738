// A program whose output could not be written must not end as if it had
// been: standard output on a full device fails only when its buffer is
// written, which for most programs is at exit. The check writes it out
// then, and a failure becomes one line on standard error and status 1.
// (A closed pipe ends the program by SIGPIPE, as with other tools.)

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int checking;

static void write_text(const char* text) {
    size_t count = strlen(text);
    while (count > 0) {
        ssize_t n = write(STDERR_FILENO, text, count);
        if (n <= 0) return;
        text += n;
        count -= (size_t)n;
    }
}

// 0 when everything the program printed reached standard output; otherwise
// the line on standard error and 1.
int zelvo_output_check(void) {
    int failed = fflush(stdout) != 0;
    int reason = errno;
    if (!failed && !ferror(stdout)) return 0;
    write_text("🚨 நிரலின் வெளியீட்டை எழுத முடியவில்லை");
    if (failed) {
        write_text(": ");
        write_text(strerror(reason));
    }
    write_text("\n");
    clearerr(stdout);
    return 1;
}

static void check_at_exit(void) {
    if (checking && zelvo_output_check() != 0) _exit(1);
}

// From here on, a program that ends itself (or returns from main) while its
// output was lost ends with status 1.
void zelvo_output_check_at_exit(void) {
    static int registered;
    checking = 1;
    if (!registered && atexit(check_at_exit) == 0) registered = 1;
}

void zelvo_output_check_stop(void) { checking = 0; }
