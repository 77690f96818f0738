#pragma once

// Serve mode's keyboard: single key presses without echo, read from the
// terminal only when standard input is one and this process owns it in the
// foreground. Ctrl-C still raises SIGINT.

#include <string>

// Switches the terminal to single keys without echo. False when there is no
// terminal to read keys from; then nothing was changed.
bool enterKeyMode();

// After the process was stopped and continued: a shell puts its own terminal
// settings back when a job stops, so single keys are switched on again once
// this process is in the foreground (also when it started in the background).
void resumeKeyMode();

// The bytes waiting on the terminal now, without waiting; empty when none.
std::string readWaitingBytes();

// Puts the terminal back as it was before enterKeyMode. Safe to call more than
// once and from any thread or exit path.
void restoreTerminal();
