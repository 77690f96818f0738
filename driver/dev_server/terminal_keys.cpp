/*
 * Switches the terminal between its saved settings and single-key input. One flag, true only while
 * a saved copy is waiting to be put back, decides whether keys are read and whether a restore does
 * anything.
 */
#include "driver/dev_server/terminal_keys.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>

namespace {

termios g_savedTerminal{};
std::atomic<bool> g_keyModeOn{false};

bool ownsForegroundTerminal() {
    if (!::isatty(STDIN_FILENO)) return false;
    // A background job that read the terminal would be stopped.
    return ::tcgetpgrp(STDIN_FILENO) == ::getpgrp();
}

termios singleKeys(const termios& settings) {
    termios keys = settings;
    // ISIG is left as it was, so Ctrl-C still becomes a signal.
    keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    keys.c_cc[VMIN] = 1;
    keys.c_cc[VTIME] = 0;
    return keys;
}

}  // namespace

bool enterKeyMode() {
    if (g_keyModeOn || !ownsForegroundTerminal()) return false;
    if (::tcgetattr(STDIN_FILENO, &g_savedTerminal) != 0) return false;
    termios keys = singleKeys(g_savedTerminal);
    if (::tcsetattr(STDIN_FILENO, TCSANOW, &keys) != 0) return false;
    // Set only after both terminal calls succeeded, so a restore never writes settings that were
    // not saved.
    g_keyModeOn = true;
    return true;
}

void resumeKeyMode() {
    if (!g_keyModeOn) {
        enterKeyMode();
        return;
    }
    // Changing the terminal from the background would raise SIGTTOU, which stops the process by
    // default.
    if (!ownsForegroundTerminal()) return;
    termios keys = singleKeys(g_savedTerminal);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &keys);
}

std::string readWaitingBytes() {
    std::string bytes;
    if (!g_keyModeOn) return bytes;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    // The zero timeout keeps this from blocking; 100 waiting bytes take two reads, 64 and then 36.
    while (::poll(&input, 1, 0) == 1 && (input.revents & POLLIN)) {
        char buffer[64];
        ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

// Only async-signal-safe calls: this also runs on the way out of the process.
void restoreTerminal() {
    // The exchange lets just one of several callers restore.
    if (g_keyModeOn.exchange(false)) ::tcsetattr(STDIN_FILENO, TCSANOW, &g_savedTerminal);
}
