#include "driver/dev_server/serve_loop.h"

#include <optional>

#include "driver/dev_server/browser.h"
#include "driver/dev_server/console_lines.h"
#include "driver/dev_server/dashboard.h"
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

class ServeLoop {
public:
    explicit ServeLoop(const ServeSettings& settings) : settings_(settings) {}

    [[noreturn]] void run() {
        enterKeyMode();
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

    void clearScreen() {
        writeConsoleBlock("\x1b[2J\x1b[H");
        printDevServerDashboard(g_serverPort, settings_.sourcePath);
    }

    void openInBrowser() {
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
        try {
            rebuildWebApp(manual, settings_.sourcePath, settings_.build);
        } catch (...) {
        }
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
};

}  // namespace

void runServeLoop(const ServeSettings& settings) { ServeLoop(settings).run(); }
