// An executable is replaced only by a link that succeeded: a failing or
// interrupted link keeps the old one whole, shows the linker's reason, and
// leaves no object file or half-written executable behind. The linker here
// is a script in an installation of its own, beside a link to the compiler.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "driver_process.h"
#include "scratch_folder.h"

namespace {

using drivertest::DriverProcess;
using drivertest::ScratchFolder;
namespace fs = std::filesystem;

const char* const kOldExecutable = "#!/bin/sh\necho old\n";

// Writes part of its output, as a real linker does, before it fails.
const char* const kFailingLinker = R"(#!/bin/sh
while [ $# -gt 0 ]; do [ "$1" = "-o" ] && out="$2"; shift; done
printf 'half' > "$out"
echo "ld.lld: error: undefined symbol: missing_piece" >&2
exit 1
)";

// Hands the writing to a child that goes on after the linker itself ends,
// as a compiler driver's linker does, and signals once it has begun.
const char* const kSlowLinker = R"(#!/bin/sh
while [ $# -gt 0 ]; do [ "$1" = "-o" ] && out="$2"; shift; done
( i=0; while [ $i -lt 600 ]; do printf x >> "$out"; sleep 0.1; i=$((i+1)); done ) &
: > linking
wait
)";

class ExecutableReplacement : public ::testing::Test {
protected:
    ScratchFolder scratch;
    std::string folder, compiler;

    void SetUp() override {
        scratch.makeFile("work/prog.ஸெல்வோ", "அச்சிடு \"புதியது\"\n");
        scratch.makeFile("work/prog", kOldExecutable);
        folder = scratch / "work";
        // The compiler takes the folder it is started from as its installation.
        compiler = scratch / "install/ஸெவோ";
        fs::create_directories(scratch / "install/கருவிகள்/llvm/bin");
        std::error_code linked;
        fs::create_hard_link(std::string(ZELVO_BUILD_DIR) + "/ஸெவோ", compiler, linked);
        if (linked) fs::copy_file(std::string(ZELVO_BUILD_DIR) + "/ஸெவோ", compiler);
    }

    void useLinker(const char* script) {
        const std::string path = scratch / "install/கருவிகள்/llvm/bin/clang";
        scratch.makeFile("install/கருவிகள்/llvm/bin/clang", script);
        ::chmod(path.c_str(), 0755);
    }

    // Nothing of the build is left: the work folder is empty and the only
    // entries beside the executable are the source and the old executable.
    void expectNothingLeft() {
        EXPECT_EQ(drivertest::readWhole(scratch / "work/prog"), kOldExecutable);
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{".நிலையற்ற", "linking", "prog", "prog.ஸெல்வோ"}));
        EXPECT_TRUE(fs::is_empty(scratch / "work/.நிலையற்ற"));
    }
};

TEST_F(ExecutableReplacement, FailedLinkKeepsTheOldExecutableAndShowsWhy) {
    useLinker(kFailingLinker);
    scratch.makeFile("work/linking");
    DriverProcess driver(folder, {"-b", "prog.ஸெல்வோ"}, compiler);
    EXPECT_EQ(driver.wait(), 1);
    EXPECT_NE(driver.err().find("undefined symbol: missing_piece"), std::string::npos) << driver.err();
    EXPECT_NE(driver.err().find("தொகுப்பு இணைப்பில் சிக்கல்"), std::string::npos) << driver.err();
    expectNothingLeft();
}

TEST_F(ExecutableReplacement, InterruptedLinkLeavesNothingBehind) {
    useLinker(kSlowLinker);
    for (int signal : {SIGINT, SIGTERM}) {
        fs::remove(scratch / "work/linking");
        DriverProcess driver(folder, {"-b", "prog.ஸெல்வோ"}, compiler);
        bool linking = false;
        for (int i = 0; i < 1200 && !linking && driver.running(); ++i) {
            linking = fs::exists(scratch / "work/linking");
            if (!linking) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_TRUE(linking) << driver.err();
        ::kill(driver.pid(), signal);
        EXPECT_EQ(driver.wait(), 128 + signal) << strsignal(signal);
        expectNothingLeft();
    }
}

}  // namespace
