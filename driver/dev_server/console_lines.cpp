/*
 * Formats serve mode's timestamps and writes whole blocks under g_coutMutex, so that output from
 * different threads does not mix.
 */
#include "driver/dev_server/console_lines.h"

#include <ctime>

std::string getLogTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own buffer, where localtime would share one between threads.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

std::string logPrefix(const std::string& timestamp) { return "  \x1b[90m[" + timestamp + "]\x1b[0m "; }

void writeConsoleBlock(const std::string& text) {
    std::lock_guard<std::mutex> hold(g_coutMutex);
    std::cout << text;
    std::cout.flush();
}
