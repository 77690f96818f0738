#include <gtest/gtest.h>

#include <thread>

#include "driver/watch_loop.h"
#include "scratch_folder.h"

namespace {

using namespace std::chrono_literals;
using drivertest::ScratchFolder;

TEST(WatchTiming, WaitsForASaveToFinish) {
    ScratchFolder folder;
    const std::string file = folder / "prog.ஸெல்வோ";
    folder.makeFile("prog.ஸெல்வோ", "அச்சிடு");
    // An editor still writing: the file grows for a while. The pauses are far
    // shorter than the quiet time so that a loaded machine cannot stretch one
    // into a false "settled".
    std::thread writer([&] {
        for (int i = 0; i < 5; ++i) {
            std::this_thread::sleep_for(10ms);
            std::ofstream(file, std::ios::app) << " 1";
        }
    });
    std::optional<FileStamp> settled = waitUntilSettled(file, 600ms, 6000ms);
    writer.join();
    ASSERT_TRUE(settled);
    EXPECT_EQ(settled, stampOf(file));
    EXPECT_EQ(settled->size, std::string("அச்சிடு 1 1 1 1 1").size());
}

TEST(WatchTiming, AMissingFileHasNoStamp) {
    ScratchFolder folder;
    EXPECT_FALSE(stampOf(folder / "gone.ஸெல்வோ"));
    EXPECT_FALSE(waitUntilSettled(folder / "gone.ஸெல்வோ", 10ms, 30ms));
}

}  // namespace
