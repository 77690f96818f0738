#pragma once

// Serve mode's console: the main thread, the server thread and the stop
// thread all write here, one whole line or block at a time under
// g_coutMutex, never across a build or a request.

#include <iostream>
#include <mutex>
#include <string>

#include "driver/globals.h"

// The local time of day as "%H:%M:%S".
std::string getLogTimestamp();

// "  [time] " in grey: the start of every timestamped serve-mode line.
std::string logPrefix(const std::string& timestamp);

// Writes `text` to standard output under the console lock and flushes it.
void writeConsoleBlock(const std::string& text);

// Like writeConsoleBlock, with the timestamp taken inside the held section so
// that the times appear in the order of the lines.
template <typename MakeText>
void writeTimestampedBlock(MakeText makeText) {
    std::lock_guard<std::mutex> hold(g_coutMutex);
    std::cout << makeText(getLogTimestamp());
    std::cout.flush();
}
