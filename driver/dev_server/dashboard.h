#pragma once

#include <string>

// The address this machine's browser reaches the server at.
std::string serverAddress(int port);

// The serve-mode control panel: address, source file, live-reload and engine
// lines and the keys. Written as one block under the console lock.
void printDevServerDashboard(int port, const std::string& sourcePath);
