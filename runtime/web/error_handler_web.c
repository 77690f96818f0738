// What the runtime script needs of the C library, under names that the page
// link exports whatever the program uses: the errno slot that its system-call
// shims write, the flush of standard output when a program ends, and the text
// of an error number.

#include <errno.h>
#include <stdio.h>
#include <string.h>

__attribute__((export_name("zelvo_errno_location"))) int* zelvo_errno_location(void) { return &errno; }

__attribute__((export_name("zelvo_stdio_exit"))) void zelvo_stdio_exit(void) { fflush(NULL); }

__attribute__((export_name("zelvo_error_text"))) const char* zelvo_error_text(int number) { return strerror(number); }
