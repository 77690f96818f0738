#pragma once

#include <string>

// True only when the request's header block names this server as its host:
// exactly one Host line whose value is a loopback name (localhost, 127.0.0.1
// or [::1]) with `port`. A page on another site that gets its name resolved
// to 127.0.0.1 (DNS rebinding) sends its own name there; the browser then
// counts it as the same site and would hand it the project's files. The
// whole block is read, and a block that could be read two ways (a second
// Host line, blanks before a colon, a folded line) counts as foreign.
bool requestHostIsLocal(const std::string& headerBlock, int port);
