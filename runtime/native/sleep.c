#include <errno.h>
#include <stdint.h>
#include <time.h>

// Generated code calls Sleep(milliseconds); glibc has no such function.
void Sleep(int64_t milliseconds) {
    if (milliseconds < 0) milliseconds = 0;
    struct timespec wait = {(time_t)(milliseconds / 1000), (long)((milliseconds % 1000) * 1000000)};
    while (nanosleep(&wait, &wait) == -1 && errno == EINTR) {
    }
}
