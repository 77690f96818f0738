/*
 * Checks what starting the local server does when no port can be had. The test first occupies a
 * whole run of loopback ports, then starts the server on the first of them and compares the
 * callback's value, the error line and the global port. The sockets stay open until the test ends,
 * so the ports remain taken during the attempt.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "driver/dev_server/http_server.h"
#include "driver/globals.h"

namespace {

// Listening sockets on 127.0.0.1 that hold a run of ports taken.
class TakenPorts {
public:
    // Finds a run of `count` free ports in a quiet range and takes them all.
    explicit TakenPorts(int count) {
        // A run with one port in use is given up whole and the next begins `count` higher;
        // `first_` ends as 0 when no run was free.
        for (first_ = 41000; first_ < 60000; first_ += count) {
            if (takeRun(count)) return;
            release();
        }
        first_ = 0;
    }
    ~TakenPorts() { release(); }
    int first() const { return first_; }

private:
    bool takeRun(int count) {
        for (int port = first_; port < first_ + count; ++port) {
            int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<uint16_t>(port));
            // Stored before bind is tried, so that release() also closes the socket whose bind
            // failed.
            fds_.push_back(fd);
            if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0)
                return false;
        }
        return true;
    }
    void release() {
        for (int fd : fds_) ::close(fd);
        fds_.clear();
    }

    int first_ = 0;
    std::vector<int> fds_;
};

TEST(DevServerStart, EveryPortTakenNamesTheLastOneTried) {
    // One more than kServerPortsAbove, because both the first port and the one that many above it
    // are tried.
    TakenPorts taken(kServerPortsAbove + 1);
    ASSERT_NE(taken.first(), 0);
    const int portBefore = g_serverPort;
    // Starts as true, so the check below also fails if the callback is never called.
    bool listening = true;
    testing::internal::CaptureStderr();
    startLocalServer(taken.first(), ServedFiles{}, [&](bool started) { listening = started; });
    const std::string line = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(listening);
    EXPECT_EQ(line, "🚨 " + std::to_string(taken.first() + kServerPortsAbove) +
                        " போர்ட்டில் சர்வரைத் தொடங்க முடியவில்லை! (காரணம்: Address already in use)\n");
    EXPECT_EQ(g_serverPort, portBefore);
}

}  // namespace
