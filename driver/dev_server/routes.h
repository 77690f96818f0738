#pragma once

// What the development server answers for one request path. Kept apart from
// the sockets so that every route can be tried without a connection.

#include <functional>
#include <optional>
#include <string>

#include "driver/dev_server/request_log.h"

// Where the server may read files: everything whose real location (after
// links) lies below the output folder, and the assets the last successful
// build named (published_page.h); never the source file, and no path with a
// segment that begins with "." (dotfiles, the hidden work folder).
struct ServedFiles {
    std::string outputFolder;
    std::string sourcePath;
};

struct Reply {
    std::string head;  // the status line and headers, or the whole answer
    std::string body;
    std::optional<RequestLog> log;  // written after the answer has been sent
};

// The not-found answer, with its log line unless the path asks for a .map file.
Reply notFoundReply(const std::string& path);

// The answer to `path`; nothing when the connection is to be closed without
// one (a file that opened but could not be read).
std::optional<Reply> answerRequest(const std::string& path, const ServedFiles& files);
