#pragma once

#include <string>

// False when the request names a host other than this machine in its Host
// header. A page on another site that gets its name resolved to 127.0.0.1
// (DNS rebinding) sends its own name there; the browser then counts it as
// the same site and would hand it the project's files. A request without a
// Host header is taken as local.
bool requestHostIsLocal(const std::string& requestText);
