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
constexpr std::size_t kRequestBuffer = 4096;
// A peer that connects and says nothing is dropped after this; meanwhile
// other connections are served.
constexpr std::chrono::seconds kRequestPatience{3};
// Time-outs of one receive and one send on an accepted socket, so that a
// stalled peer holds the server only this long.
constexpr int kReceiveSeconds = 3;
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

// One receive of at most 4096 bytes: a request longer than that is answered
// from its start. Only the bytes received count.
std::string receiveRequest(int fd) {
    char buffer[kRequestBuffer];
    ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) return "";
    std::string request(buffer, static_cast<std::size_t>(got));
    return request.substr(0, request.find('\0'));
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

void serveConnection(int fd, const AssetFinder& findAsset) {
    const std::string request = receiveRequest(fd);
    std::optional<std::string> path = requestPath(request);
    if (!path) return;
    std::optional<Reply> reply = requestHostIsLocal(request) ? answerRequest(*path, findAsset) : notFoundReply(*path);
    if (!reply) return;
    if (!sendAll(fd, reply->head) || !sendAll(fd, reply->body)) return;
    if (reply->log) writeRequestLog(*reply->log);
}

struct Waiting {
    int fd;
    Clock::time_point deadline;
};

// Connections are accepted at once and answered when their request arrives,
// so that an idle one (a browser's spare connection) delays no other.
class ConnectionQueue {
public:
    ConnectionQueue(int listener, const AssetFinder& findAsset) : listener_(listener), findAsset_(findAsset) {}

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
            if (watched[i + 1].revents == 0) {
                still.push_back(waiting_[i]);
                continue;
            }
            try {
                serveConnection(waiting_[i].fd, findAsset_);
            } catch (...) {
            }
            ::close(waiting_[i].fd);
        }
        waiting_ = std::move(still);
    }

    void acceptOne() {
        int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return;
        setTimeout(fd, SO_RCVTIMEO, kReceiveSeconds);
        setTimeout(fd, SO_SNDTIMEO, kSendSeconds);
        if (waiting_.size() >= kMostWaiting) {
            ::close(waiting_.front().fd);
            waiting_.erase(waiting_.begin());
        }
        waiting_.push_back({fd, Clock::now() + kRequestPatience});
    }

    void dropExpired() {
        auto now = Clock::now();
        while (!waiting_.empty() && waiting_.front().deadline <= now) {
            ::close(waiting_.front().fd);
            waiting_.erase(waiting_.begin());
        }
    }

    int listener_;
    const AssetFinder& findAsset_;
    std::vector<Waiting> waiting_;  // oldest first
};

}  // namespace

void startLocalServer(int startPort, const AssetFinder& findAsset, const std::function<void(bool)>& started) {
    int listener = openListeningSocket(startPort, started);
    if (listener < 0) return;
    if (started) started(true);
    ConnectionQueue(listener, findAsset).run();
}
