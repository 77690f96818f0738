#include "driver/interrupted_build.h"

#include <limits.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "driver/platform.h"

namespace {

constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kStopSignalCount = sizeof STOP_SIGNALS / sizeof STOP_SIGNALS[0];
constexpr int kHeldFiles = 4;
// How long a stopped tool may take to end before it is killed outright.
constexpr int kToolGraceMilliseconds = 2000;

// Read by the handler: plain memory written before the handler can run.
char g_files[kHeldFiles][PATH_MAX];
volatile sig_atomic_t g_fileUsed[kHeldFiles];
volatile pid_t g_toolGroup = 0;
bool g_active = false;
struct sigaction g_saved[kStopSignalCount];

void pause10ms() {
    struct timespec pause = {0, 10 * 1000 * 1000};
    nanosleep(&pause, nullptr);
}

// Only async-signal-safe calls from here on.

// True once the group is empty: the tool (our child, reaped here) and
// everything it started have ended.
bool waitForGroupToEnd(pid_t group, bool& leaderGone, int milliseconds) {
    for (int waited = 0; waited < milliseconds; waited += 10) {
        if (!leaderGone && waitpid(group, nullptr, WNOHANG) == group) leaderGone = true;
        if (leaderGone && kill(-group, 0) != 0 && errno == ESRCH) return true;
        pause10ms();
    }
    return false;
}

void stopTool(int signal) {
    const pid_t group = g_toolGroup;
    if (group <= 0) return;
    bool leaderGone = false;
    kill(-group, signal);
    if (waitForGroupToEnd(group, leaderGone, kToolGraceMilliseconds)) return;
    kill(-group, SIGKILL);
    waitForGroupToEnd(group, leaderGone, kToolGraceMilliseconds);
}

void onStop(int signal) {
    stopTool(signal);
    for (int i = 0; i < kHeldFiles; ++i)
        if (g_fileUsed[i]) unlink(g_files[i]);
    zelvo_end_by_signal(signal);
}

}  // namespace

InterruptedBuildCleanup::InterruptedBuildCleanup() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    for (int signal : STOP_SIGNALS) sigaddset(&action.sa_mask, signal);
    for (int i = 0; i < kStopSignalCount; ++i) {
        sigaction(STOP_SIGNALS[i], nullptr, &g_saved[i]);
        // A driver started with the signal ignored (nohup) keeps ignoring it.
        if (g_saved[i].sa_handler != SIG_IGN) sigaction(STOP_SIGNALS[i], &action, nullptr);
    }
    g_active = true;
}

InterruptedBuildCleanup::~InterruptedBuildCleanup() {
    for (int i = 0; i < kStopSignalCount; ++i) sigaction(STOP_SIGNALS[i], &g_saved[i], nullptr);
    g_active = false;
    for (int i = 0; i < kHeldFiles; ++i) {
        if (g_fileUsed[i]) unlink(g_files[i]);
        g_fileUsed[i] = 0;
    }
}

bool InterruptedBuildCleanup::removeUnlessFinished(const std::string& path) {
    if (path.size() >= PATH_MAX) return false;
    for (int i = 0; i < kHeldFiles; ++i) {
        if (g_fileUsed[i]) continue;
        std::memcpy(g_files[i], path.c_str(), path.size() + 1);
        g_fileUsed[i] = 1;
        return true;
    }
    return false;
}

void InterruptedBuildCleanup::release(const std::string& path) {
    for (int i = 0; i < kHeldFiles; ++i)
        if (g_fileUsed[i] && path == g_files[i]) g_fileUsed[i] = 0;
}

bool buildCleanupActive() { return g_active; }

void noteRunningTool(pid_t group) { g_toolGroup = group; }
