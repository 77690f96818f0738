#pragma once

// Serve mode: after the first web build, the development server on its own
// thread, the dashboard, the browser, and a loop on the main thread that
// answers keys and rebuilds whenever the source file is saved.

#include <string>

#include "driver/dev_server/rebuild.h"

struct ServeSettings {
    std::string sourcePath;
    WebBuildFunction build;
};

// Never returns: serve mode ends the process with status 0 on q, Q, Ctrl-C or
// SIGTERM, and on nothing else: a build that fails, for whatever reason, is
// reported and the last good build stays served. The server, the dashboard
// and the browser come with the first successful build, whenever that is.
[[noreturn]] void runServeMode(const ServeSettings& settings, bool firstBuildSucceeded);
