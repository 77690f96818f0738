#include "driver/dev_server/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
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
// Time-out of one send on an accepted socket, so that a stalled peer holds
// the server only this long.
constexpr int kSendSeconds = 10;
// Connections waiting for their request beyond this are dropped, oldest first.
constexpr std::size_t kMostWaiting = 64;

void failStart(const std::string& line, const std::function<void(bool)>& started) {
    std::cerr << line;
    std::cerr.flush();
    if (started) started(false);
}

void setTimeout(int fd, int option, int seconds) {
    timeval limit{seconds, 0};
    ::setsockopt(fd, SOL_SOCKET, option, &limit, sizeof limit);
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
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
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

// MSG_NOSIGNAL: a browser that closes the connection mid-download must not
// end the process.
bool sendAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t sent = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        done += static_cast<std::size_t>(sent);
    }
    return true;
}

void serveConnection(int fd, const std::string& request, int port, const ServedFiles& files) {
    std::optional<std::string> path = requestPath(request);
    if (!path) return;
    std::optional<Reply> reply =
        requestHostIsLocal(request, port) ? answerRequest(*path, files) : notFoundReply(*path);
    if (!reply) return;
    if (!sendAll(fd, reply->head) || !sendAll(fd, reply->body)) return;
    if (reply->log) writeRequestLog(*reply->log);
}

struct Waiting {
    int fd;
    Clock::time_point deadline;
    std::string received;
};

// Connections are accepted at once and answered when their whole request has
// arrived, so that an idle or slow one (a browser's spare connection) delays
// no other.
class ConnectionQueue {
public:
    ConnectionQueue(int listener, int port, const ServedFiles& files)
        : listener_(listener), port_(port), files_(files) {}

    [[noreturn]] void run() {
        for (;;) {
            std::vector<pollfd> watched = watchList();
            ::poll(watched.data(), watched.size(), waitMilliseconds());
            serveReady(watched);
            if (watched[0].revents & POLLIN) acceptOne();
            dropExpired();
        }
    }

private:
    std::vector<pollfd> watchList() const {
        std::vector<pollfd> watched{{listener_, POLLIN, 0}};
        for (const Waiting& waiting : waiting_) watched.push_back({waiting.fd, POLLIN, 0});
        return watched;
    }

    int waitMilliseconds() const {
        if (waiting_.empty()) return -1;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(waiting_.front().deadline - Clock::now());
        return static_cast<int>(std::max<long long>(0, left.count()) + 1);
    }

    // Each connection is answered and closed whatever happens on it: no
    // request stops the server.
    void serveReady(const std::vector<pollfd>& watched) {
        std::vector<Waiting> still;
        for (std::size_t i = 0; i < waiting_.size(); ++i) {
            Received state = watched[i + 1].revents == 0 ? Received::More
                                                         : receiveMore(waiting_[i].fd, waiting_[i].received);
            if (state == Received::More) {
                still.push_back(std::move(waiting_[i]));
                continue;
            }
            try {
                if (state == Received::Complete) serveConnection(waiting_[i].fd, waiting_[i].received, port_, files_);
            } catch (...) {
            }
            ::close(waiting_[i].fd);
        }
        waiting_ = std::move(still);
    }

    void acceptOne() {
        int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return;
        setTimeout(fd, SO_SNDTIMEO, kSendSeconds);
        if (waiting_.size() >= kMostWaiting) {
            ::close(waiting_.front().fd);
            waiting_.erase(waiting_.begin());
        }
        waiting_.push_back({fd, Clock::now() + kRequestPatience, {}});
    }

    void dropExpired() {
        auto now = Clock::now();
        while (!waiting_.empty() && waiting_.front().deadline <= now) {
            ::close(waiting_.front().fd);
            waiting_.erase(waiting_.begin());
        }
    }

    int listener_;
    int port_;
    const ServedFiles& files_;
    std::vector<Waiting> waiting_;  // oldest first
};

}  // namespace

void startLocalServer(int startPort, const ServedFiles& files, const std::function<void(bool)>& started) {
    int listener = openListeningSocket(startPort, started);
    if (listener < 0) return;
    if (started) started(true);
    ConnectionQueue(listener, g_serverPort, files).run();
}
