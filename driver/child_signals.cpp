/*
 * Prepares the attributes for spawning a child; the mask, default set and group take effect only
 * through the flags written last.
 */
#include "driver/child_signals.h"

#include <csignal>
#include <initializer_list>

void startWithFreshSignals(posix_spawnattr_t& attributes, ChildSession session) {
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int signal : {SIGINT, SIGTERM, SIGPIPE}) sigaddset(&defaults, signal);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (session == ChildSession::Own) flags |= POSIX_SPAWN_SETSID;
    if (session == ChildSession::OwnGroup) {
        // Zero makes the child's own process id the group id, so it leads a new group.
        posix_spawnattr_setpgroup(&attributes, 0);
        flags |= POSIX_SPAWN_SETPGROUP;
    }
    posix_spawnattr_setflags(&attributes, flags);
}
