/*
 * Wraps the Linux calls the driver needs: locale set-up, finding its own folder, running tools,
 * unique files, environment values and sleeping. run_command() is the involved part: it flushes
 * output, spawns the tool and waits for it, and while build cleanup is active it also records the
 * child so that an interrupt can stop it. Failures come back as return values such as 127, an
 * empty string or nullopt.
 */
#include "driver/platform.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <locale>
#include <stdexcept>
#include <thread>

#include "driver/child_signals.h"
#include "driver/interrupted_build.h"

extern "C" char** environ;

void setUpConsoleAndLocale() {
    // glibc knows no bare ".UTF-8".
    std::setlocale(LC_ALL, "C.UTF-8");
    try {
        // The empty name selects the environment's locale, and the constructor throws when that
        // locale is not installed.
        std::locale::global(std::locale(""));
    } catch (const std::runtime_error&) {
        std::locale::global(std::locale::classic());
    }
    // A named global locale also changes LC_NUMERIC, which generated code and
    // number conversions would then follow.
    std::setlocale(LC_NUMERIC, "C");
}

// /proc/self/exe is a link to the running binary, so the answer does not depend on the current
// folder or on how the program was called.
std::string executableFolder() {
    std::error_code error;
    std::string path = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error) return "";
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(0, slash);
}

std::string getSafeMinGWPath(const std::string& path) { return path; }

namespace {

int waitForChild(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) == -1) {
        // A signal handled here can interrupt the wait while the child still runs, so EINTR means
        // trying again.
        if (errno != EINTR) return 127;
    }
    // A child killed by SIGKILL, signal 9, gives 137, as shells report it.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

}  // namespace

int run_command(const std::vector<std::string>& arguments, ToolOutput output) {
    if (arguments.empty()) return 127;
    // Our own buffered lines must come before anything the tool prints.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);

    std::vector<char*> argv;
    // posix_spawnp wants non-const pointers but does not change the text. They point into
    // `arguments`, which outlives the call.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output == ToolOutput::Discarded) {
        // The order matters: standard output is redirected first, then standard error is made a
        // copy of it.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    // During a build the tool leads a group of its own, known before any
    // interrupt can ask for it, so that an interrupt stops it whole.
    const bool stoppable = buildCleanupActive();
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    startWithFreshSignals(attributes, stoppable ? ChildSession::OwnGroup : ChildSession::Shared);
    sigset_t stops, saved;
    sigemptyset(&stops);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, signal);
    // Holds the stop signals back until the child is recorded. Otherwise one arriving between the
    // spawn and noteRunningTool() would find no tool to stop.
    if (stoppable) sigprocmask(SIG_BLOCK, &stops, &saved);

    pid_t child = 0;
    // Returns an error number directly, with zero for success, and does not report through errno.
    int failed = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (stoppable && !failed) noteRunningTool(child);
    // Restored before the wait, so that an interrupt takes effect while the tool is running.
    if (stoppable) sigprocmask(SIG_SETMASK, &saved, nullptr);
    const int status = failed ? 127 : waitForChild(child);
    // Once waited for, the process number may be reused by the system, so it must not stay
    // recorded.
    if (stoppable) noteRunningTool(0);
    return status;
}

bool pathExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(path), error) && !error;
}

std::optional<std::string> createUniqueFile(const std::string& folder, const std::string& stem,
                                            const std::string& extension) {
    // mkstemps replaces the six X's in place and needs the length of what follows them: for
    // "a-XXXXXX.o" that is 2.
    std::string path = folder + "/" + stem + "-XXXXXX" + extension;
    const int descriptor = ::mkstemps(path.data(), static_cast<int>(extension.size()));
    if (descriptor < 0) return std::nullopt;
    ::close(descriptor);
    return path;
}

std::optional<std::string> environmentValue(const std::string& name) {
    // A variable set to nothing gives an empty string, an unset one gives nullopt. The text is
    // copied because a later setenv may invalidate the pointer.
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

void setEnvironmentValue(const std::string& name, const std::string& value) {
    ::setenv(name.c_str(), value.c_str(), 1);
}

void sleepMilliseconds(int milliseconds) {
    // The standard sleep resumes after a signal until the whole time has passed.
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
