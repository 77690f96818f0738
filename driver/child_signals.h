#pragma once

// The signal handling a spawned child starts with: nothing blocked, and
// interrupt, termination and broken pipe back to their defaults, whatever
// the driver itself has set for them.

#include <spawn.h>

enum class ChildSession { Shared, OwnGroup, Own };

// Sets `attributes` so; with ChildSession::OwnGroup the child leads a process
// group of its own (on the same terminal); with ChildSession::Own it leads a
// session of its own, away from the driver's terminal.
void startWithFreshSignals(posix_spawnattr_t& attributes, ChildSession session = ChildSession::Shared);
