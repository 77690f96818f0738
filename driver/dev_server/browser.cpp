/*
 * Starts xdg-open as a separate process with its standard streams on /dev/null, then leaves a
 * detached thread to collect its exit status.
 */
#include "driver/dev_server/browser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "driver/child_signals.h"
#include "driver/platform.h"

extern "C" char** environ;

namespace {

bool hasDisplay() { return environmentValue("DISPLAY") || environmentValue("WAYLAND_DISPLAY"); }

void detachFromConsole(posix_spawn_file_actions_t& actions) {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // Comes after standard output is redirected, since it copies whatever that descriptor refers
    // to at this point.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
}

}  // namespace

void openBrowser(const std::string& address) {
    if (!hasDisplay()) return;
    // The argument array needs writable char pointers, so both texts are held in local strings
    // that live through the spawn call.
    std::string program = "xdg-open", target = address;
    char* argv[] = {program.data(), target.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    detachFromConsole(actions);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    startWithFreshSignals(attributes, ChildSession::Own);
    pid_t child = 0;
    // posix_spawnp returns an error number, or zero on success; only then does `child` hold a
    // process id to wait for.
    int failed = ::posix_spawnp(&child, argv[0], &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // Reaped on the side, so that no finished opener lingers as a zombie.
    if (!failed) std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
}
