#pragma once

// The development server: HTTP/1.1 on 127.0.0.1, one request per connection,
// every connection served side by side, without blocking, on the thread that
// calls startLocalServer.

#include <functional>

#include "driver/dev_server/routes.h"

// The start port and how many ports above it are tried when it is taken.
inline constexpr int kFirstServerPort = 6931;
inline constexpr int kServerPortsAbove = 20;

// Binds the first free port from `startPort` on, publishes it in
// g_serverPort, tells `started` whether listening began, then serves forever.
// Returns only after a start-up failure, which it reports in one line on
// standard error.
void startLocalServer(int startPort, const ServedFiles& files, const std::function<void(bool)>& started);
