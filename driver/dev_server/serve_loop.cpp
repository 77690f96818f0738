#include "driver/dev_server/serve_loop.h"

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "driver/dev_server/browser.h"
#include "driver/dev_server/console_lines.h"
#include "driver/dev_server/dashboard.h"
#include "driver/dev_server/http_server.h"
#include "driver/dev_server/key_decoder.h"
#include "driver/dev_server/serve_exit.h"
#include "driver/dev_server/terminal_keys.h"
#include "driver/platform.h"
#include "driver/watch_loop.h"

namespace {

constexpr int kPassMilliseconds = 50;
// A save may reach the disk in several writes; it is built once they stop.
constexpr std::chrono::milliseconds kSettleQuiet{100};
constexpr std::chrono::milliseconds kSettlePatience{2000};
// How long the dashboard waits for the server to bind. Waiting for the
// server's word rather than a fixed moment keeps the dashboard from showing a
// port the server has not settled on yet.
constexpr std::chrono::seconds kServerStartPatience{3};

// Starts the server on its own thread; true once it listens.
bool startServerThread(const std::string& sourcePath) {
    auto bound = std::make_shared<std::promise<bool>>();
    std::future<bool> started = bound->get_future();
    std::thread([files = ServedFiles{"வெளியீடு", sourcePath}, bound] {
        startLocalServer(kFirstServerPort, files, [bound](bool listening) { bound->set_value(listening); });
    }).detach();
    return started.wait_for(kServerStartPatience) == std::future_status::ready && started.get();
}

class ServeLoop {
public:
    explicit ServeLoop(const ServeSettings& settings) : settings_(settings) {}

    [[noreturn]] void run(bool built) {
        enterKeyMode();
        if (built) startServing();
        baseline_ = stampOf(settings_.sourcePath);
        for (;;) {
            handleKey();
            watchSource();
            sleepMilliseconds(kPassMilliseconds);
        }
    }

private:
    void handleKey() {
        std::string bytes = readWaitingBytes();
        if (bytes.empty()) keys_.idle();
        keys_.feed(bytes);
        switch (keys_.next()) {
            case 'c': case 'C': clearScreen(); break;
            case 'o': case 'O': openInBrowser(); break;
            case 'r': case 'R': rebuild(true); break;
            case 3: case 'q': case 'Q': stop();
            default: break;
        }
    }

    // Once, after the first successful build: the server, then the dashboard
    // with the port it bound, then the browser. A server that could not start
    // (its failure line says why) is tried again after the next good build.
    void startServing() {
        if (serving_ || !startServerThread(settings_.sourcePath)) return;
        serving_ = true;
        printDevServerDashboard(g_serverPort, settings_.sourcePath);
        openBrowser(serverAddress(g_serverPort));
    }

    // The dashboard only names an address that answers.
    void clearScreen() {
        writeConsoleBlock("\x1b[2J\x1b[H");
        if (serving_) printDevServerDashboard(g_serverPort, settings_.sourcePath);
    }

    void openInBrowser() {
        if (!serving_) return;
        const std::string address = serverAddress(g_serverPort);
        writeTimestampedBlock([&](const std::string& timestamp) {
            return "\n" + logPrefix(timestamp) + "🌐 \x1b[1;36mஉலாவி திறக்கப்படுகிறது...\x1b[0m (" + address + ")\n";
        });
        openBrowser(address);
    }

    [[noreturn]] void stop() {
        writeTimestampedBlock([](const std::string& timestamp) {
            return "\n" + logPrefix(timestamp) + "🛑 \x1b[1;33mஸெல்வோ உள்ளூர் சேவையகம் நிறுத்தப்பட்டது.\x1b[0m\n\n";
        });
        endServeMode(0);
    }

    // Nothing a build throws ends serve mode.
    void rebuild(bool manual) {
        bool built = false;
        try {
            built = rebuildWebApp(manual, settings_.sourcePath, settings_.build);
        } catch (...) {
        }
        if (built) startServing();
    }

    // A file that cannot be examined right now (an editor replacing it) is no
    // change; the save is seen on a later pass.
    void watchSource() {
        std::optional<FileStamp> now = stampOf(settings_.sourcePath);
        if (!now || now == baseline_) return;
        std::optional<FileStamp> settled = waitUntilSettled(settings_.sourcePath, kSettleQuiet, kSettlePatience);
        if (!settled) return;
        baseline_ = settled;
        rebuild(false);
    }

    const ServeSettings& settings_;
    KeyDecoder keys_;
    std::optional<FileStamp> baseline_;
    bool serving_ = false;
};

}  // namespace

void runServeLoop(const ServeSettings& settings, bool built) { ServeLoop(settings).run(built); }
