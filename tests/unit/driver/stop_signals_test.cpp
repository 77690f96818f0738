// A program stopped by SIGINT, SIGTERM or SIGHUP still leaves behind what it
// printed, and ends by that signal: in memory and as a built executable,
// with its output on a file or a pipe.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "driver_process.h"
#include "scratch_folder.h"

namespace {

using drivertest::DriverProcess;
using drivertest::ScratchFolder;

// Prints, says it has, then waits to be stopped. The file write does not
// flush standard output, so the line is still in the buffer.
const char* const kProgram = "அச்சிடு \"நிறுத்தும் முன்பு\"\nகோப்பு_எழுது(\"ready\", \"1\")\nதூங்கு(60)\n";

// File sends the child's standard output to stop.out beside the work folder; Pipe sends it to a
// pipe the test reads to its end.
enum class Sink { File, Pipe };

// status stays -1 if the child never started; otherwise it is the exit code, or 128 plus the
// signal that ended it.
struct Stopped {
    int status = -1;
    std::string out;
};

// Looks up to 1200 times, 50 ms apart, so it gives up after about 60 seconds.
bool waitForFile(const std::string& path) {
    for (int i = 0; i < 1200; ++i) {
        if (std::filesystem::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// command is taken by value because argv needs writable pointers into its strings, and these must
// stay alive until the spawn.
Stopped runAndStop(const std::string& folder, std::vector<std::string> command, Sink sink, int signal) {
    // A "ready" left by the previous run would let the signal go out before this program has
    // printed.
    std::filesystem::remove(folder + "/ready");
    const std::string outPath = folder + "/../stop.out";
    int ends[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (sink == Sink::File) {
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    } else {
        if (::pipe(ends) != 0) return {};
        posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
    }
    std::vector<char*> argv;
    for (std::string& argument : command) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    Stopped result;
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must be closed, or the read loop below would never see
    // the end of the pipe.
    if (ends[1] >= 0) ::close(ends[1]);
    if (started) {
        // If "ready" never appears, SIGKILL still ends the child, so the read and waitpid return
        // and the status, 137, fails the test's check.
        if (waitForFile(folder + "/ready")) ::kill(pid, signal);
        else ::kill(pid, SIGKILL);
        // Reading until the end comes before reaping, so a child with much to flush cannot block
        // on a full pipe.
        if (sink == Sink::Pipe) {
            char chunk[4096];
            for (ssize_t n; (n = ::read(ends[0], chunk, sizeof chunk)) > 0;) result.out.append(chunk, n);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        result.status = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    }
    if (ends[0] >= 0) ::close(ends[0]);
    // Read only after waitpid, when whatever the child flushed while ending is in the file.
    if (sink == Sink::File) result.out = drivertest::readWhole(outPath);
    return result;
}

TEST(StopSignals, OutputPrintedBeforeTheSignalIsWrittenOnBothRoads) {
    ScratchFolder scratch;
    scratch.makeFile("work/prog.ஸெல்வோ", kProgram);
    const std::string folder = scratch / "work";
    DriverProcess build(folder, {"-b", "prog.ஸெல்வோ", "-o", "prog"});
    ASSERT_EQ(build.wait(), 0) << build.err();

    const std::vector<std::vector<std::string>> roads = {
        {std::string(ZELVO_BUILD_DIR) + "/ஸெவோ", "prog.ஸெல்வோ"},
        {folder + "/prog"},
    };
    // Two roads, two sinks and three signals make twelve runs, each with a fresh process; SIGTERM,
    // for example, must give 128 + 15 = 143.
    for (const auto& road : roads) {
        for (Sink sink : {Sink::File, Sink::Pipe}) {
            for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
                Stopped stopped = runAndStop(folder, road, sink, signal);
                const std::string where = road[0] + (sink == Sink::File ? " to a file, " : " to a pipe, ") +
                                          strsignal(signal);
                EXPECT_EQ(stopped.status, 128 + signal) << where;
                EXPECT_NE(stopped.out.find("நிறுத்தும் முன்பு\n"), std::string::npos) << where << "\n" << stopped.out;
            }
        }
    }
}

}  // namespace
