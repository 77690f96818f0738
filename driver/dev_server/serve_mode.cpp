/*
 * Prepares the process, starts the stop-signal thread, then hands the main thread to the loop for
 * good.
 */
#include "driver/dev_server/serve_mode.h"

#include "driver/dev_server/serve_exit.h"
#include "driver/dev_server/serve_loop.h"

void runServeMode(const ServeSettings& settings, bool firstBuildSucceeded) {
    prepareServeProcess();
    startStopSignalThread();
    runServeLoop(settings, firstBuildSucceeded);
}
