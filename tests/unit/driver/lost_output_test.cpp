// A program whose printed output cannot be written never reports success:
// on a full device it ends with one line on standard error and status 1, in
// memory and as a built executable; on a closed pipe it may end quietly,
// but not with status 0.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "driver_process.h"
#include "scratch_folder.h"

namespace {

using drivertest::DriverProcess;
using drivertest::ScratchFolder;

struct Outcome {
    int status = -1;
    std::string err;
};

// Runs `arguments` in `folder` with standard output on `outFd` (or the
// device at `outPath`) and standard error in a file.
Outcome runWithOutput(const std::string& folder, std::vector<std::string> arguments, int outFd,
                      const char* outPath) {
    const std::string errPath = folder + "/../lost_output.err";
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    if (outPath) posix_spawn_file_actions_addopen(&actions, 1, outPath, O_WRONLY, 0);
    else posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    Outcome outcome;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    outcome.err = drivertest::readWhole(errPath);
    return outcome;
}

class LostOutput : public ::testing::Test {
protected:
    ScratchFolder scratch;
    std::string folder;
    std::string compiler = std::string(ZELVO_BUILD_DIR) + "/ஸெவோ";
    void SetUp() override {
        scratch.makeFolder("work");
        folder = scratch / "work";
        scratch.makeFile("work/prog.ஸெல்வோ", "அச்சிடு \"வணக்கம்\"\n");
        DriverProcess build(folder, {"-b", "prog.ஸெல்வோ", "-o", "prog"});
        ASSERT_EQ(build.wait(), 0) << build.err();
    }
};

TEST_F(LostOutput, FullDeviceIsAnErrorOnBothRoads) {
    for (std::vector<std::string> command :
         {std::vector<std::string>{compiler, "prog.ஸெல்வோ"}, std::vector<std::string>{folder + "/prog"}}) {
        Outcome outcome = runWithOutput(folder, command, -1, "/dev/full");
        EXPECT_EQ(outcome.status, 1) << command[0] << "\n" << outcome.err;
        EXPECT_NE(outcome.err.find("வெளியீட்டை எழுத முடியவில்லை"), std::string::npos) << outcome.err;
    }
}

TEST_F(LostOutput, ClosedPipeNeverEndsWithSuccess) {
    for (std::vector<std::string> command :
         {std::vector<std::string>{compiler, "prog.ஸெல்வோ"}, std::vector<std::string>{folder + "/prog"}}) {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        ::close(ends[0]);
        Outcome outcome = runWithOutput(folder, command, ends[1], nullptr);
        ::close(ends[1]);
        EXPECT_NE(outcome.status, 0) << command[0] << "\n" << outcome.err;
        EXPECT_NE(outcome.status, -1) << command[0];
    }
}

}  // namespace
