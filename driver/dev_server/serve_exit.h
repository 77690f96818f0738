#pragma once

// Every way out of serve mode: the stop keys, SIGINT and SIGTERM, and a coded
// compile error during a rebuild. Each restores the terminal and flushes the
// console before the process ends.

// Blocks SIGINT, SIGTERM and SIGCONT in the calling thread, so that every thread
// started afterwards inherits the block and only the stop thread receives
// them; ignores SIGPIPE; routes the error report's ending through
// endServeMode. Call before any serve-mode thread starts.
void prepareServeProcess();

// Starts the thread that waits for SIGINT or SIGTERM, writes the stop line
// under the console lock and ends the process with status 0. No handler runs
// inside a signal, so taking the lock cannot deadlock.
void startStopSignalThread();

// Restores the terminal, flushes, and ends the process with `status` without
// running destructors the server thread may still be using.
[[noreturn]] void endServeMode(int status);
