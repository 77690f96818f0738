#pragma once

// The server's log lines: one per served page, served file or missing file.

#include <cstdint>
#include <string>

struct RequestLog {
    enum Kind { Page, File, NotFound } kind;
    std::string path;         // the request path, as decoded
    std::uintmax_t size = 0;  // bytes of a served file
};

// The icon of a file line, chosen by what the request path contains.
std::string fileIcon(const std::string& path);

// The path as it may be shown on a terminal: control bytes (C0, DEL and the
// C1 range) become \xNN, so a request cannot send escape sequences to the
// developer's console.
std::string printablePath(const std::string& path);

// The whole line, newline included.
std::string requestLogLine(const RequestLog& entry, const std::string& timestamp);

// Writes the line under the console lock.
void writeRequestLog(const RequestLog& entry);
