#pragma once

#include "driver/dev_server/serve_mode.h"

// The main thread's loop of serve mode: every 50 ms at most one key (c clears
// and redraws the dashboard, o opens the browser, r rebuilds, q stops), then a
// look at the source file, which is rebuilt once per save. The server is
// started after the first successful build (`built`: the one before the loop).
[[noreturn]] void runServeLoop(const ServeSettings& settings, bool built);
