// The machine-code cache of in-memory runs, as a user meets it: a program
// run again gives its own output even when another program's entry was
// copied over its own, and an entry path taken by a FIFO neither hangs the
// run nor changes its output; each case falls back to compiling.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "driver_process.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using drivertest::DriverProcess;
using drivertest::EnvironmentGuard;
using drivertest::ScratchFolder;

class RunCache : public ::testing::Test {
protected:
    ScratchFolder scratch;
    EnvironmentGuard cacheHome{"XDG_CACHE_HOME"};
    std::string folder;

    void SetUp() override {
        scratch.makeFolder("work");
        scratch.makeFolder("cache");
        ::chmod((scratch / "cache").c_str(), 0700);
        ::setenv("XDG_CACHE_HOME", (scratch / "cache").c_str(), 1);
        folder = scratch / "work";
        // Loops, so both are optimised and compiled: the slower road the cache skips.
        scratch.makeFile("work/a.ஸெல்வோ", "ஒவ்வொன்றாக i இல் வரம்பு(2):\n    அச்சிடு(\"அ\", i)\n");
        scratch.makeFile("work/b.ஸெல்வோ", "ஒவ்வொன்றாக i இல் வரம்பு(2):\n    அச்சிடு(\"ஆ\", i)\n");
    }

    std::set<fs::path> entries() {
        std::set<fs::path> found;
        for (const auto& file : fs::directory_iterator(scratch / "cache/ஸெவோ"))
            if (file.path().extension() == ".o") found.insert(file.path());
        return found;
    }

    // Runs `source` and returns the entry its run added, if any.
    fs::path run(const std::string& source, const std::string& expected) {
        std::set<fs::path> before = fs::exists(scratch / "cache/ஸெவோ") ? entries() : std::set<fs::path>{};
        DriverProcess driver(folder, {source});
        EXPECT_EQ(driver.wait(), 0) << driver.err();
        EXPECT_NE(driver.out().find(expected), std::string::npos) << driver.out();
        for (const fs::path& entry : entries())
            if (!before.count(entry)) return entry;
        return {};
    }
};

TEST_F(RunCache, AnotherProgramsEntryIsNotRun) {
    fs::path a = run("a.ஸெல்வோ", "அ1");
    fs::path b = run("b.ஸெல்வோ", "ஆ1");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    fs::copy_file(a, b, fs::copy_options::overwrite_existing);
    run("b.ஸெல்வோ", "ஆ1");
    run("b.ஸெல்வோ", "ஆ1");  // the entry written again is b's own
}

TEST_F(RunCache, AFifoAtTheEntryPathDoesNotHang) {
    fs::path a = run("a.ஸெல்வோ", "அ1");
    ASSERT_FALSE(a.empty());
    fs::remove(a);
    ASSERT_EQ(::mkfifo(a.c_str(), 0600), 0);
    DriverProcess driver(folder, {"a.ஸெல்வோ"});
    EXPECT_EQ(driver.wait(std::chrono::seconds(60)), 0) << driver.err();
    EXPECT_NE(driver.out().find("அ1"), std::string::npos) << driver.out();
}

}  // namespace
