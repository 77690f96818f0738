#pragma once

// What the development server answers for one request path. Kept apart from
// the sockets so that every route can be tried without a connection.

#include <cstdint>
#include <functional>
#include <memory>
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

// A served file, open, sent from the disk as the peer takes it: however
// large, it costs no memory and no time before the first byte. Closed when
// the last holder lets go.
class OpenFile {
public:
    OpenFile(int fd, std::uintmax_t size) : fd_(fd), size_(size) {}
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }
    std::uintmax_t size() const { return size_; }

private:
    int fd_;
    std::uintmax_t size_;
};

struct Reply {
    std::string head;  // the status line and headers, or the whole answer
    std::string body;
    std::shared_ptr<const OpenFile> file;  // sent after head and body
    std::optional<RequestLog> log;         // written after the answer has been sent
};

// The not-found answer, with its log line unless the path asks for a .map file.
Reply notFoundReply(const std::string& path);

// The answer to `path`; nothing when the connection is to be closed without
// one.
std::optional<Reply> answerRequest(const std::string& path, const ServedFiles& files);
