#pragma once

// Serve mode: after the first web build, the development server on its own
// thread, the dashboard, the browser, and a loop on the main thread that
// answers keys and rebuilds whenever the source file is saved.

#include <string>

#include "driver/dev_server/rebuild.h"
#include "driver/dev_server/routes.h"

struct ServeSettings {
    std::string sourcePath;
    WebBuildFunction build;
};

// Never returns: serve mode ends the process with status 0 on q, Q, Ctrl-C or
// SIGTERM, and with status 1 when a rebuild meets a coded compile error.
// After a failed first build no server is started and no dashboard shown, but
// the loop still rebuilds on every save and on r.
[[noreturn]] void runServeMode(const ServeSettings& settings, bool firstBuildSucceeded);
