/*
 * Brings the ways of ending serve mode together in endServeMode. Signals are not handled
 * asynchronously: they stay blocked, and one detached thread collects them with sigwait.
 */
#include "driver/dev_server/serve_exit.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <thread>

#include "diagnostics/process_exit.h"
#include "driver/dev_server/terminal_keys.h"
#include "driver/globals.h"

namespace {

// The stop signals, and SIGCONT, after which single keys are switched on
// again.
sigset_t waitedSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGCONT);
    return signals;
}

void endThroughReport(int status) { endServeMode(status); }

[[noreturn]] void waitForStopSignal() {
    sigset_t signals = waitedSignals();
    int received = 0;
    // A failed wait or a SIGCONT goes round again; only SIGINT or SIGTERM leaves the loop.
    while (::sigwait(&signals, &received) != 0 || received == SIGCONT) {
        if (received == SIGCONT) resumeKeyMode();
        received = 0;
    }
    {
        std::lock_guard<std::mutex> hold(g_coutMutex);
        std::cout << "\n\n🛑 \x1b[1;33mஸெல்வோ உள்ளூர் சேவையகம் நிறுத்தப்பட்டது.\x1b[0m\n\n";
        std::cout.flush();
    }
    endServeMode(0);
}

}  // namespace

void prepareServeProcess() {
    sigset_t signals = waitedSignals();
    ::pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    diagnostics::setProcessEnder(&endThroughReport);
    // Covers a normal exit; endServeMode leaves through _Exit, which skips atexit handlers, and so
    // restores the terminal itself.
    std::atexit(restoreTerminal);
}

void startStopSignalThread() { std::thread(waitForStopSignal).detach(); }

void endServeMode(int status) {
    restoreTerminal();
    std::cout.flush();
    std::cerr.flush();
    // _Exit need not write out buffered C streams, so they are flushed here.
    std::fflush(nullptr);
    std::_Exit(status);
}
