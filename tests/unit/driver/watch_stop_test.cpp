// Watch mode never leaves a program behind: a save while the program still
// runs stops it, with everything it started, and runs the new version; a
// watcher ended by SIGTERM or SIGINT stops it too. Conditions are polled for
// with generous limits, so that a loaded machine only makes the test slower.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "driver_process.h"
#include "scratch_folder.h"

namespace {

using drivertest::DriverProcess;
using drivertest::ScratchFolder;

// Prints, then starts a long command that writes its own process id first.
std::string longRunning(const std::string& name) {
    return "அச்சிடு \"" + name + " தொடங்கியது\"\nகட்டளை(\"echo $$ > " + name + ".pid; exec sleep 300\")\n";
}

// A process that has ended, or is only waiting to be reaped by init.
bool gone(pid_t pid) {
    if (::kill(pid, 0) != 0) return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::size_t close = text.rfind(')');
    return close == std::string::npos || text.compare(close, 4, ") Z ") == 0;
}

bool eventually(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(60)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// The process id the long command wrote, once it has.
pid_t commandPid(const ScratchFolder& scratch, const std::string& name) {
    pid_t pid = 0;
    eventually([&] {
        std::ifstream in(scratch / ("work/" + name + ".pid"));
        return static_cast<bool>(in >> pid);
    });
    return pid;
}

class WatchStop : public ::testing::Test {
protected:
    ScratchFolder scratch;
    std::string folder;
    void SetUp() override {
        scratch.makeFile("work/prog.ஸெல்வோ", "அச்சிடு 0\n");
        folder = scratch / "work";
    }
    // Starts watching and saves a program that keeps running.
    std::unique_ptr<DriverProcess> watchLongRunning(pid_t& command) {
        auto driver = std::make_unique<DriverProcess>(folder, std::vector<std::string>{"prog.ஸெல்வோ", "--கண்காணி"});
        EXPECT_TRUE(driver->waitForOutput("prog.ஸெல்வோ"));  // the banner
        // The watcher may take its first look after the first save: save
        // again (a line longer) until it has run.
        bool ran = false;
        for (int attempt = 0; attempt < 12 && !ran; ++attempt) {
            scratch.makeFile("work/prog.ஸெல்வோ", longRunning("first") + std::string(attempt, '\n'));
            ran = driver->waitForOutput("first தொடங்கியது", 1, std::chrono::seconds(5));
        }
        EXPECT_TRUE(ran) << driver->out() << driver->err();
        command = commandPid(scratch, "first");
        return driver;
    }
};

TEST_F(WatchStop, SaveWhileRunningStopsTheProgramAndRunsTheNewOne) {
    pid_t command = 0;
    auto driver = watchLongRunning(command);
    ASSERT_GT(command, 0);
    scratch.makeFile("work/prog.ஸெல்வோ", "அச்சிடு \"இரண்டாம் பதிப்பு ஓடியது\"\n");
    EXPECT_TRUE(driver->waitForOutput("இரண்டாம் பதிப்பு ஓடியது")) << driver->out() << driver->err();
    EXPECT_TRUE(eventually([&] { return gone(command); })) << "the first version's command still runs";
    EXPECT_TRUE(driver->running());
}

TEST_F(WatchStop, EndingTheWatcherStopsTheProgram) {
    for (int signal : {SIGTERM, SIGINT}) {
        scratch.makeFile("work/prog.ஸெல்வோ", "அச்சிடு 0\n");
        pid_t command = 0;
        auto driver = watchLongRunning(command);
        ASSERT_GT(command, 0);
        ::kill(driver->pid(), signal);
        EXPECT_EQ(driver->wait(), 128 + signal) << strsignal(signal);
        EXPECT_TRUE(eventually([&] { return gone(command); })) << strsignal(signal);
        std::filesystem::remove(scratch / "work/first.pid");
    }
}

TEST_F(WatchStop, StartedOnABrokenFileWaitsForTheSaveThatMendsIt) {
    scratch.makeFile("work/prog.ஸெல்வோ", "அச்சிடு(\"திறந்தே\"\n");
    DriverProcess driver(folder, {"prog.ஸெல்வோ", "--கண்காணி"});
    EXPECT_TRUE(eventually([&] { return (driver.out() + driver.err()).find("ஸெவோ-") != std::string::npos; }))
        << driver.out() << driver.err();
    bool ran = false;
    for (int attempt = 0; attempt < 12 && !ran; ++attempt) {
        scratch.makeFile("work/prog.ஸெல்வோ", "அச்சிடு \"சரியானது\"\n" + std::string(attempt, '\n'));
        ran = driver.waitForOutput("சரியானது", 1, std::chrono::seconds(5));
    }
    EXPECT_TRUE(ran) << driver.out() << driver.err();
    EXPECT_TRUE(driver.running());
}

}  // namespace
