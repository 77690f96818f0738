/*
 * Checks run_command against real system tools: the status it returns, arguments passed on
 * literally, and the order and silencing of output.
 */
#include <gtest/gtest.h>

#include <iostream>

#include "driver/platform.h"
#include "scratch_folder.h"

namespace {

using drivertest::ScratchFolder;

TEST(RunCommand, ReportsTheToolsStatus) {
    EXPECT_EQ(run_command({"true"}), 0);
    EXPECT_EQ(run_command({"sh", "-c", "exit 3"}), 3);
    // The shell kills itself with signal 9, so there is no exit code to pass on; the result is 128
    // + 9 = 137.
    EXPECT_EQ(run_command({"sh", "-c", "kill -9 $$"}), 128 + 9);
    EXPECT_EQ(run_command({"no-such-tool-anywhere"}), 127);
    EXPECT_EQ(run_command({}), 127);
}

TEST(RunCommand, ArgumentsAreNeverReadByAShell) {
    // Read by a shell, either name would create "pwned" in the current folder.
    ScratchFolder folder;
    for (const std::string name : {"demo$(touch pwned)", "x; touch pwned", "`touch pwned`"}) {
        EXPECT_EQ(run_command({"mkdir", folder / name}), 0) << name;
        EXPECT_EQ(run_command({"ls", folder / name}, ToolOutput::Discarded), 0) << name;
        EXPECT_TRUE(pathExists(folder / name)) << name;
    }
    EXPECT_FALSE(pathExists("pwned"));
}

TEST(RunCommand, OurOutputComesFirstAndDiscardedOutputStaysOff) {
    testing::internal::CaptureStdout();
    std::cout << "ours first, ";  // still buffered when the tool starts
    // The echo writes straight to the descriptor, so the expected order holds only if run_command
    // flushes std::cout before it starts the tool.
    run_command({"echo", "shown"});
    run_command({"sh", "-c", "echo hidden; echo hidden >&2"}, ToolOutput::Discarded);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ours first, shown\n");
}

}  // namespace
