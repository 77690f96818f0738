/*
 * Starts the compiler as a child process and lets a test follow it. The constructor spawns it in
 * the given folder with empty input and both outputs sent to files beside that folder. The test
 * can then poll for expected text, signal the process or wait for its status, and read the files
 * at any time, even while it runs. A stored process id of 0 means that there is no child left to
 * wait for.
 */
#pragma once

// Runs the built compiler in a folder, as a user would, with its standard
// output and error going to files that the test reads.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern "C" char** environ;

namespace drivertest {

// Gives an empty string when the file cannot be opened, so a missing file looks like an empty one.
inline std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class DriverProcess {
public:
    // `compiler`: another copy of the compiler (the built one when empty).
    DriverProcess(const std::string& folder, const std::vector<std::string>& arguments,
                  const std::string& compiler = "")
        : outPath_(folder + "/../driver.out"), errPath_(folder + "/../driver.err") {
        std::vector<std::string> all{compiler.empty() ? std::string(ZELVO_BUILD_DIR) + "/ஸெவோ" : compiler};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of `all`, so the vector must be complete before this
        // loop and stay unchanged until the spawn.
        for (std::string& argument : all) argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Actions run in the child in the order added, so the output files are opened after the
        // change of folder. A relative `folder` would therefore make their paths resolve from the
        // wrong place. The test's own current folder is not touched.
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // posix_spawn does not search PATH, so the first argument has to be a path to the
        // executable.
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~DriverProcess() {
        if (pid_ == 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }

    // The exit status, or -1 when it has not ended within the time.
    int wait(std::chrono::seconds limit = std::chrono::seconds(60)) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (pid_ != 0 && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                // Death by a signal is reported as a shell does it: SIGTERM, number 15, gives 143.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

    pid_t pid() const { return pid_; }

    bool running() {
        int status = 0;
        return pid_ != 0 && ::waitpid(pid_, &status, WNOHANG) == 0;
    }

    // Waits until standard output holds `text` `times` times.
    bool waitForOutput(const std::string& text, int times = 1,
                       std::chrono::seconds limit = std::chrono::seconds(30)) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            // The whole file is read again each round, and more occurrences than asked for also
            // count.
            if (count(out(), text) >= times) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    std::string out() const { return readWhole(outPath_); }
    std::string err() const { return readWhole(errPath_); }

    static int count(const std::string& haystack, const std::string& needle) {
        int found = 0;
        // Moves on by one character, so overlapping matches count: "aa" is found twice in "aaa".
        for (auto at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++found;
        return found;
    }

private:
    pid_t pid_ = 0;
    std::string outPath_, errPath_;
};

}  // namespace drivertest
