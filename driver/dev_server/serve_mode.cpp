#include "driver/dev_server/serve_mode.h"

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "driver/dev_server/browser.h"
#include "driver/dev_server/dashboard.h"
#include "driver/dev_server/http_server.h"
#include "driver/dev_server/serve_exit.h"
#include "driver/dev_server/serve_loop.h"
#include "driver/globals.h"

namespace {

// How long the dashboard waits for the server to bind. Waiting for the
// server's word rather than a fixed moment keeps the dashboard from showing a
// port the server has not settled on yet.
constexpr std::chrono::seconds kServerStartPatience{3};

void startServerThread(const std::string& sourcePath) {
    auto bound = std::make_shared<std::promise<bool>>();
    std::future<bool> started = bound->get_future();
    std::thread([files = ServedFiles{"வெளியீடு", sourcePath}, bound] {
        startLocalServer(kFirstServerPort, files, [bound](bool listening) { bound->set_value(listening); });
    }).detach();
    started.wait_for(kServerStartPatience);
}

}  // namespace

void runServeMode(const ServeSettings& settings, bool firstBuildSucceeded) {
    prepareServeProcess();
    startStopSignalThread();
    if (firstBuildSucceeded) {
        startServerThread(settings.sourcePath);
        int port = g_serverPort;
        printDevServerDashboard(port, settings.sourcePath);
        openBrowser(serverAddress(port));
    }
    runServeLoop(settings);
}
