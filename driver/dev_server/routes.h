#pragma once

// What the development server answers for one request path. Kept apart from
// the sockets so that every route can be tried without a connection.

#include <functional>
#include <optional>
#include <string>

#include "driver/dev_server/request_log.h"

// Finds the file a request path names among the asset folders; empty when
// none has it (the web build's asset search, with the source folder and the
// installation folder bound).
using AssetFinder = std::function<std::string(const std::string& reference)>;

struct Reply {
    std::string head;  // the status line and headers, or the whole answer
    std::string body;
    std::optional<RequestLog> log;  // written after the answer has been sent
};

// The not-found answer, with its log line unless the path asks for a .map file.
Reply notFoundReply(const std::string& path);

// The answer to `path`; nothing when the connection is to be closed without
// one (a file that opened but could not be read).
std::optional<Reply> answerRequest(const std::string& path, const AssetFinder& findAsset);
