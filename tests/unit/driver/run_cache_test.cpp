// The machine-code cache of in-memory runs, as a user meets it: a program
// run again gives its own output even when another program's entry was
// copied over its own, and an entry path taken by a FIFO neither hangs the
// run nor changes its output; each case falls back to compiling. A run
// straight from the cache shows exactly what a compiled run shows, and
// stops being used when an import, the file an import finds or the
// compiler changes, or when an option asks for something else.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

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

    std::set<fs::path> entries(const std::string& extension = ".o") {
        std::set<fs::path> found;
        for (const auto& file : fs::directory_iterator(scratch / "cache/ஸெவோ"))
            if (file.path().extension() == extension) found.insert(file.path());
        return found;
    }

    struct Shown {
        int status;
        std::string out, err;
        bool operator==(const Shown&) const = default;
    };
    Shown show(const std::vector<std::string>& arguments, const std::string& compiler = "") {
        DriverProcess driver(folder, arguments, compiler);
        int status = driver.wait();
        return {status, driver.out(), driver.err()};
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

// Arguments, a list the collector must keep whole, a failing runtime check
// and its exit status: the run from the cache shows all of it as compiled.
TEST_F(RunCache, ACachedRunShowsWhatACompiledRunShows) {
    scratch.makeFile("work/c.ஸெல்வோ",
                     "ப = []\ni = 0\nசுற்று i சிறிது 50000:\n    சேர்(ப, i)\n    i = i கூட்டு 1\n"
                     "அச்சிடு(வாதங்கள், \" \", ப[49999])\nஅச்சிடு(ப[50000])\n");
    const std::vector<std::string> arguments{"c.ஸெல்வோ", "அ", "ஆ இ"};
    const Shown compiled = show(arguments);
    ASSERT_EQ(entries(".run").size(), 1u) << compiled.err;
    EXPECT_EQ(compiled.status, 1);
    EXPECT_NE(compiled.out.find("49999"), std::string::npos) << compiled.out;
    EXPECT_NE((compiled.out + compiled.err).find("ஸெவோ-305"), std::string::npos) << compiled.out;
    EXPECT_EQ(show(arguments), compiled);
    EXPECT_EQ(show(arguments), compiled);
}

// The import is first found in the current folder; a file of that name
// beside the importing file, looked at first, must be taken once it appears.
TEST_F(RunCache, ImportsAreFollowedAfterTheyChange) {
    scratch.makeFolder("work/sub");
    scratch.makeFile("work/sub/main.ஸெல்வோ", "நூஇறக்கி \"நூல்\"\nசொல்()\n");
    scratch.makeFile("work/நூல்.ஸெல்வோ", "செயல் சொல்():\n    அச்சிடு(\"முதல்\")\n");
    run("sub/main.ஸெல்வோ", "முதல்");
    run("sub/main.ஸெல்வோ", "முதல்");
    scratch.makeFile("work/நூல்.ஸெல்வோ", "செயல் சொல்():\n    அச்சிடு(\"இரண்டாம்\")\n");
    run("sub/main.ஸெல்வோ", "இரண்டாம்");
    run("sub/main.ஸெல்வோ", "இரண்டாம்");
    scratch.makeFile("work/sub/நூல்.ஸெல்வோ", "செயல் சொல்():\n    அச்சிடு(\"அருகில்\")\n");
    run("sub/main.ஸெல்வோ", "அருகில்");
    fs::remove(scratch / "work/sub/நூல்.ஸெல்வோ");
    run("sub/main.ஸெல்வோ", "இரண்டாம்");
}

// Another compiler binary keys its own entries; a build option is never
// answered from the cache.
TEST_F(RunCache, AnotherCompilerOrABuildIsNotAnsweredFromTheCache) {
    run("a.ஸெல்வோ", "அ1");
    run("a.ஸெல்வோ", "அ1");
    ASSERT_EQ(entries(".run").size(), 1u);
    const std::string copy = scratch / "ஸெவோ-copy";
    fs::copy_file(std::string(ZELVO_BUILD_DIR) + "/ஸெவோ", copy);
    const Shown byCopy = show({"a.ஸெல்வோ"}, copy);
    EXPECT_EQ(byCopy.status, 0) << byCopy.err;
    EXPECT_EQ(entries(".run").size(), 2u);
    const Shown built = show({"-b", "a.ஸெல்வோ"});
    EXPECT_EQ(built.status, 0) << built.err;
    EXPECT_TRUE(fs::exists(scratch / "work/a")) << built.out;
}

}  // namespace
