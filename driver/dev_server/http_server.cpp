#include "driver/dev_server/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <iostream>
#include <vector>

#include "driver/dev_server/request_host.h"
#include "driver/dev_server/request_path.h"
#include "driver/globals.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kListenBacklog = 10;
// The request line and headers must end (with a blank line) within this many
// bytes and this long after connecting; a browser's are a few hundred bytes.
// Anything else is refused: the connection is closed without an answer.
constexpr std::size_t kHeaderBlockLimit = 16384;
constexpr std::chrono::seconds kRequestPatience{3};
// A peer that takes no byte of its answer for this long is dropped.
constexpr std::chrono::seconds kSendPatience{10};
// The most of a file handed to the socket at once.
constexpr std::size_t kFileChunk = 1 << 20;
// Open connections beyond this are dropped, oldest first.
constexpr std::size_t kMostOpen = 128;

void failStart(const std::string& line, const std::function<void(bool)>& started) {
    std::cerr << line;
    std::cerr.flush();
    if (started) started(false);
}

// Binds 127.0.0.1 only: the project folder is for this machine's browser.
// Moves up one port while the current one is in use. -1 on failure, with
// `port` the last one tried and `error` what the bind reported.
int bindFirstFreePort(int fd, int startPort, int& port, int& error) {
    for (port = startPort;; ++port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return 0;
        error = errno;
        if (error != EADDRINUSE || port >= startPort + kServerPortsAbove) return -1;
    }
}

int openListeningSocket(int startPort, const std::function<void(bool)>& started) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        failStart("🚨 சாக்கெட் உருவாக்க முடியவில்லை!\n", started);
        return -1;
    }
    int on = 1;
    if (::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) {
        ::close(fd);
        failStart("🚨 சாக்கெட் ஆப்ஷன் பிழை!\n", started);
        return -1;
    }
    int port = startPort, error = 0;
    if (bindFirstFreePort(fd, startPort, port, error) != 0) {
        ::close(fd);
        failStart("🚨 " + std::to_string(port) + " போர்ட்டில் சர்வரைத் தொடங்க முடியவில்லை! (காரணம்: " +
                      std::strerror(error) + ")\n",
                  started);
        return -1;
    }
    g_serverPort = port;
    if (::listen(fd, kListenBacklog) != 0) {
        ::close(fd);
        failStart("🚨 சர்வர் கவனிப்பதில் பிழை!\n", started);
        return -1;
    }
    return fd;
}

// Where the header block ends (after its blank line), or npos.
std::size_t headerBlockEnd(const std::string& received) {
    std::size_t crlf = received.find("\r\n\r\n"), lf = received.find("\n\n");
    std::size_t end = std::min(crlf == std::string::npos ? crlf : crlf + 4, lf == std::string::npos ? lf : lf + 2);
    return end;
}

enum class Received { More, Complete, Refused };

// Adds what the peer has sent to `received`. Complete once the header block
// has ended; Refused when the peer closed first, the block outgrew its limit
// or holds a NUL byte (which would cut it short when read as text).
Received receiveMore(int fd, std::string& received) {
    char buffer[4096];
    ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return Received::More;
    if (got <= 0) return Received::Refused;
    received.append(buffer, static_cast<std::size_t>(got));
    std::size_t end = headerBlockEnd(received);
    if (end == std::string::npos) return received.size() > kHeaderBlockLimit ? Received::Refused : Received::More;
    if (end > kHeaderBlockLimit || received.find('\0') < end) return Received::Refused;
    received.resize(end);
    return Received::Complete;
}

// The answer a complete request gets; nothing when the connection is to be
// closed without one.
std::optional<Reply> answerFor(const std::string& request, int port, const ServedFiles& files) {
    std::optional<std::string> path = requestPath(request);
    if (!path) return std::nullopt;
    try {
        return requestHostIsLocal(request, port) ? answerRequest(*path, files) : notFoundReply(*path);
    } catch (...) {
        return std::nullopt;  // no request stops the server
    }
}

// One accepted connection: first its request is received, then its answer
// sent, both without blocking, so that a slow or stalled peer holds up no
// other. Each phase has a deadline; sending moves it on with every byte the
// peer takes.
struct Connection {
    int fd;
    Clock::time_point deadline;
    std::string received;
    std::optional<Reply> reply;  // set once the request is complete
    std::size_t sent = 0;        // bytes of head and body sent

    bool answering() const { return reply.has_value(); }

    enum class Step { Going, Done };

    Step receive(int port, const ServedFiles& files) {
        switch (receiveMore(fd, received)) {
            case Received::More: return Step::Going;
            case Received::Refused: return Step::Done;
            case Received::Complete: break;
        }
        reply = answerFor(received, port, files);
        if (!reply) return Step::Done;
        deadline = Clock::now() + kSendPatience;
        return send();
    }

    // A browser that closes the connection mid-download must not end the
    // process: MSG_NOSIGNAL here, and serve mode ignores SIGPIPE for
    // sendfile. The log line follows the last byte.
    Step send() {
        for (;;) {
            ssize_t done = sendSome();
            if (done == 0) break;
            if (done < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return Step::Going;
            if (done < 0) return Step::Done;
            sent += static_cast<std::size_t>(done);
            deadline = Clock::now() + kSendPatience;
        }
        // A file that shrank while it was sent ends the answer short.
        if (sent < total()) return Step::Done;
        if (reply->log) writeRequestLog(*reply->log);
        return Step::Done;
    }

    std::size_t total() const {
        return reply->head.size() + reply->body.size() + (reply->file ? reply->file->size() : 0);
    }

    // Sends what the socket takes now of what is left: the head and body
    // from memory, then the file from the disk. 0 when everything is sent or
    // the file has no more; -1 with errno otherwise.
    ssize_t sendSome() {
        const std::size_t inMemory = reply->head.size() + reply->body.size();
        if (sent < inMemory) {
            iovec parts[2];
            int count = 0;
            if (sent < reply->head.size())
                parts[count++] = {reply->head.data() + sent, reply->head.size() - sent};
            std::size_t bodyAt = sent > reply->head.size() ? sent - reply->head.size() : 0;
            parts[count++] = {reply->body.data() + bodyAt, reply->body.size() - bodyAt};
            msghdr message{};
            message.msg_iov = parts;
            message.msg_iovlen = count;
            ssize_t done = ::sendmsg(fd, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (done == 0) errno = EPIPE;
            return done == 0 ? -1 : done;
        }
        if (sent >= total()) return 0;
        off_t at = static_cast<off_t>(sent - inMemory);
        return ::sendfile(fd, reply->file->fd(), &at, std::min<std::size_t>(total() - sent, kFileChunk));
    }
};

// Connections are accepted at once and served side by side from one thread:
// an idle one (a browser's spare connection), one that sends its request
// slowly and one that never reads its answer each wait for their own
// deadline while the others are answered.
class ConnectionQueue {
public:
    ConnectionQueue(int listener, int port, const ServedFiles& files)
        : listener_(listener), port_(port), files_(files) {}

    [[noreturn]] void run() {
        for (;;) {
            std::vector<pollfd> watched = watchList();
            ::poll(watched.data(), watched.size(), waitMilliseconds());
            serveReady(watched);
            if (watched[0].revents & POLLIN) acceptWaiting();
            dropExpired();
        }
    }

private:
    std::vector<pollfd> watchList() const {
        std::vector<pollfd> watched{{listener_, POLLIN, 0}};
        for (const Connection& connection : open_)
            watched.push_back({connection.fd, static_cast<short>(connection.answering() ? POLLOUT : POLLIN), 0});
        return watched;
    }

    int waitMilliseconds() const {
        if (open_.empty()) return -1;
        Clock::time_point soonest = open_.front().deadline;
        for (const Connection& connection : open_) soonest = std::min(soonest, connection.deadline);
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(soonest - Clock::now());
        return static_cast<int>(std::max<long long>(0, left.count()) + 1);
    }

    void serveReady(const std::vector<pollfd>& watched) {
        std::vector<Connection> still;
        for (std::size_t i = 0; i < open_.size(); ++i) {
            Connection& connection = open_[i];
            Connection::Step step = Connection::Step::Going;
            if (watched[i + 1].revents != 0)
                step = connection.answering() ? connection.send() : connection.receive(port_, files_);
            if (step == Connection::Step::Going)
                still.push_back(std::move(connection));
            else
                ::close(connection.fd);
        }
        open_ = std::move(still);
    }

    // Takes every connection that is waiting; past the cap the oldest goes.
    void acceptWaiting() {
        for (;;) {
            int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) return;
            if (open_.size() >= kMostOpen) {
                ::close(open_.front().fd);
                open_.erase(open_.begin());
            }
            open_.push_back({fd, Clock::now() + kRequestPatience, {}, std::nullopt, 0});
        }
    }

    void dropExpired() {
        auto now = Clock::now();
        std::vector<Connection> still;
        for (Connection& connection : open_) {
            if (connection.deadline <= now)
                ::close(connection.fd);
            else
                still.push_back(std::move(connection));
        }
        open_ = std::move(still);
    }

    int listener_;
    int port_;
    const ServedFiles& files_;
    std::vector<Connection> open_;  // oldest first
};

}  // namespace

void startLocalServer(int startPort, const ServedFiles& files, const std::function<void(bool)>& started) {
    int listener = openListeningSocket(startPort, started);
    if (listener < 0) return;
    if (started) started(true);
    ConnectionQueue(listener, g_serverPort, files).run();
}
