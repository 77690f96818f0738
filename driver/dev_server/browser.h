#pragma once

#include <string>

// Opens `address` in the desktop's browser with xdg-open, detached: its own
// session, no terminal, never waited for by serve mode. Does nothing without
// a display, where xdg-open would start a text browser on our console.
void openBrowser(const std::string& address);
