// The native road run as a user runs it: the failures of a build end with
// status 1, a build never writes over its source, and watch mode survives an
// editor's save.

#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "driver_process.h"
#include "scratch_folder.h"

namespace {

using drivertest::DriverProcess;
using drivertest::ScratchFolder;

// Also the reference text for checking that a refused build left the source untouched.
const char* const kHello = "அச்சிடு \"வணக்கம்\"\n";

// Gives each test its own work folder with one valid program. The driver is started in that
// folder, so relative paths in the arguments and the .நிலையற்ற folder resolve inside it.
class NativeRoad : public ::testing::Test {
protected:
    ScratchFolder scratch;
    std::string folder;
    void SetUp() override {
        scratch.makeFolder("work");
        folder = scratch / "work";
        scratch.makeFile("work/prog.ஸெல்வோ", kHello);
    }
};

TEST_F(NativeRoad, FailedObjectFileEndsWithStatusOneAndItsReason) {
    // A work folder where no file can be made, even by root.
    std::filesystem::create_directory_symlink("/proc/self", scratch / "work/.நிலையற்ற");
    // The link leads into procfs, which accepts no new files, so the build fails when it creates
    // its object file. Both the cause and the failed stage must be reported, and no executable may
    // appear.
    DriverProcess driver(folder, {"-b", "prog.ஸெல்வோ", "-o", "prog"});
    EXPECT_EQ(driver.wait(), 1);
    EXPECT_NE(driver.err().find("கோப்பை உருவாக்க முடியவில்லை: "), std::string::npos) << driver.err();
    EXPECT_NE(driver.err().find("இயந்திரக் குறியீடு உருவாக்குவதில் தோல்வி"), std::string::npos) << driver.err();
    EXPECT_FALSE(std::filesystem::exists(scratch / "work/prog"));
}

// The error must carry the path as typed and the system's reason, and the success message must not
// be printed as well.
TEST_F(NativeRoad, ExecutableInAMissingFolderFailsWithItsReason) {
    DriverProcess driver(folder, {"-b", "prog.ஸெல்வோ", "-o", "no/such/folder/prog"});
    EXPECT_EQ(driver.wait(), 1);
    EXPECT_NE(driver.err().find("'no/such/folder/prog' கோப்பை உருவாக்க முடியவில்லை: No such file or directory"),
              std::string::npos)
        << driver.err();
    EXPECT_EQ(driver.out().find("வெற்றிகரமாகத் தொகுக்கப்பட்டது"), std::string::npos);
}

// Directory iteration has no defined order, so the names are sorted to make two listings
// comparable with ==.
std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Refused before anything is compiled: the sources are as they were, and
// nothing new appears beside them.
TEST_F(NativeRoad, NeverWritesWhereABuildMustNot) {
    const std::string library = "அச்சிடு \"நூலகம்\"\n";
    scratch.makeFile("work/lib.ஸெல்வோ", library);
    scratch.makeFile("work/main.ஸெல்வோ", "நூஇறக்கி \"lib\"\nஅச்சிடு \"முதன்மை\"\n");
    // The relative target resolves against the link's own folder, so this names the imported
    // library under a path without a source extension.
    std::filesystem::create_symlink("lib.ஸெல்வோ", scratch / "work/lib-link");
    // The cases cover the source under three spellings, an imported file directly and through a
    // link, -o given before -b, an unused name with a source extension, standard output, and two
    // folders.
    const std::vector<std::string> cases[] = {
        {"-b", "prog.ஸெல்வோ", "-o", "prog.ஸெல்வோ"},
        {"-b", "prog.ஸெல்வோ", "-o", "./prog.ஸெல்வோ"},
        {"-b", "prog.ஸெல்வோ", "-o", "../work/prog.ஸெல்வோ"},
        {"-b", "main.ஸெல்வோ", "-o", "lib.ஸெல்வோ"},
        {"-b", "main.ஸெல்வோ", "-o", "lib-link"},
        {"-o", "prog.ஸெல்வோ", "-b", "main.ஸெல்வோ"},
        {"-b", "prog.ஸெல்வோ", "-o", "other.ஸெல்வோ"},
        {"-b", "prog.ஸெல்வோ", "-o", "-"},
        {"-b", "prog.ஸெல்வோ", "-o", "/"},
        {"-b", "prog.ஸெல்வோ", "-o", "."},
    };
    // Made beforehand so that it is part of the first listing, and so that the emptiness check
    // below has a folder to look at.
    scratch.makeFolder("work/.நிலையற்ற");
    const std::vector<std::string> before = entriesOf(folder);
    for (const auto& arguments : cases) {
        // Finds the word after -o wherever the option stands. Each case must contain -o, or this
        // would read past the end.
        const std::string output = *(std::find(arguments.begin(), arguments.end(), "-o") + 1);
        DriverProcess driver(folder, arguments);
        EXPECT_EQ(driver.wait(), 1) << output;
        // The message quotes the output as it was typed, not a resolved path.
        EXPECT_NE(driver.err().find("(ஸெவோ-405): வெளியீடு '" + output + "'"), std::string::npos) << driver.err();
        // Executables on Linux start with a header containing these letters, so finding them would
        // mean a binary went to standard output.
        EXPECT_EQ(driver.out().find("ELF"), std::string::npos) << output;
        EXPECT_EQ(drivertest::readWhole(scratch / "work/prog.ஸெல்வோ"), kHello);
        EXPECT_EQ(drivertest::readWhole(scratch / "work/lib.ஸெல்வோ"), library);
        EXPECT_EQ(entriesOf(folder), before) << output;
        EXPECT_TRUE(std::filesystem::is_empty(scratch / "work/.நிலையற்ற")) << output;
    }
}

// The folder name has a dot too, and only the source's extension may be removed:
// my.app/prog.ஸெல்வோ becomes my.app/prog.
TEST_F(NativeRoad, BuildsNextToTheSourceWithoutExtension) {
    scratch.makeFile("work/my.app/prog.ஸெல்வோ", kHello);
    DriverProcess driver(folder, {"--தொகு", "my.app/prog.ஸெல்வோ"});
    ASSERT_EQ(driver.wait(), 0) << driver.err();
    // The colour reset right after the path proves that the name ends there; without it, a
    // leftover extension would also match.
    EXPECT_NE(driver.out().find("தொகுக்கப்பட்டது: my.app/prog\x1b[0m"), std::string::npos) << driver.out();
    EXPECT_TRUE(std::filesystem::exists(scratch / "work/my.app/prog"));
    // The work folder belongs to the folder the driver was started in, not to the one holding the
    // source.
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "work/.நிலையற்ற"));
}

// Each build links its own object file, and leaves none behind.
TEST_F(NativeRoad, BuildsStartedAtOnceLinkTheirOwnPrograms) {
    const int builds = 4;
    std::vector<std::unique_ptr<DriverProcess>> drivers;
    for (int i = 0; i < builds; ++i) {
        const std::string name = "p" + std::to_string(i);
        scratch.makeFile("work/" + name + ".ஸெல்வோ", "அச்சிடு \"நிரல் " + std::to_string(i) + "\"\n");
        // All the drivers are started before the first wait, so the builds can overlap in the same
        // work folder.
        drivers.push_back(std::make_unique<DriverProcess>(folder, std::vector<std::string>{"-b", name + ".ஸெல்வோ"}));
    }
    for (auto& driver : drivers) ASSERT_EQ(driver->wait(), 0) << driver->err();
    for (int i = 0; i < builds; ++i) {
        FILE* output = ::popen((scratch / ("work/p" + std::to_string(i))).c_str(), "r");
        ASSERT_NE(output, nullptr);
        char line[64] = {};
        ASSERT_NE(std::fgets(line, sizeof line, output), nullptr);
        ::pclose(output);
        // Each program prints its own number, so a build that linked another's object file would
        // show the wrong one.
        EXPECT_EQ(std::string(line), "நிரல் " + std::to_string(i) + "\n");
    }
    EXPECT_TRUE(std::filesystem::is_empty(scratch / "work/.நிலையற்ற"));
}

// A source named only by its extension gives no executable name: refused,
// unless the output is named.
TEST_F(NativeRoad, SourceWithoutANameNeedsAnOutputName) {
    scratch.makeFile("work/.ஸெல்வோ", kHello);
    // Removing the extension from this name leaves nothing to call the executable.
    DriverProcess refused(folder, {"-b", ".ஸெல்வோ"});
    EXPECT_EQ(refused.wait(), 1);
    EXPECT_NE(refused.err().find("-o மூலம் ஒரு பெயரைத் தரவும்"), std::string::npos) << refused.err();
    EXPECT_EQ(refused.out().find("வெற்றிகரமாகத் தொகுக்கப்பட்டது"), std::string::npos) << refused.out();
    DriverProcess named(folder, {"-b", ".ஸெல்வோ", "-o", "prog"});
    ASSERT_EQ(named.wait(), 0) << named.err();
    EXPECT_NE(named.out().find("தொகுக்கப்பட்டது: prog\x1b[0m"), std::string::npos) << named.out();
    EXPECT_TRUE(std::filesystem::exists(scratch / "work/prog"));
}

// Each saved version prints a different word, because the collected output keeps growing and an
// earlier word would satisfy a later wait.
TEST_F(NativeRoad, WatchRerunsOnEverySaveAndSurvivesAMissingFileAndErrors) {
    const std::string source = scratch / "work/prog.ஸெல்வோ";
    DriverProcess driver(folder, {"prog.ஸெல்வோ", "--கண்காணி", "x"});
    ASSERT_TRUE(driver.waitForOutput("prog.ஸெல்வோ"));  // the banner
    // Leaves time for an unwanted first run to show itself before the count is taken.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_EQ(DriverProcess::count(driver.out(), "வணக்கம்"), 0) << "nothing runs before the first save";

    scratch.makeFile("work/prog.ஸெல்வோ", "அச்சிடு \"ஒன்று\"\nஅச்சிடு வாதங்கள்\n");
    EXPECT_TRUE(driver.waitForOutput("ஒன்று")) << driver.out() << driver.err();
    // The program receives its source path and everything after it, even the watch option that the
    // driver itself acts on.
    EXPECT_TRUE(driver.waitForOutput("[prog.ஸெல்வோ, --கண்காணி, x]")) << driver.out();

    // An editor that moves the file away and writes a new one.
    std::filesystem::rename(source, source + ".bak");
    // Keeps the file missing for a while, so the watcher has to live through its absence and not
    // just see a quick replacement.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    EXPECT_TRUE(driver.running()) << driver.err();
    scratch.makeFile("work/prog.ஸெல்வோ", "அச்சிடு \"இரண்டு\"\n");
    EXPECT_TRUE(driver.waitForOutput("இரண்டு")) << driver.out() << driver.err();
    // Two saves so far make two notices; moving the file away must not count as a change.
    EXPECT_EQ(DriverProcess::count(driver.out(), "மாற்றம் கண்டறியப்பட்டது"), 2) << driver.out();

    // A coded error in a saved version shows its report, and the watch goes on.
    scratch.makeFile("work/prog.ஸெல்வோ", "அச்சிடு (\n");
    EXPECT_TRUE(driver.waitForOutput("ஸெவோ-")) << driver.out();
    EXPECT_TRUE(driver.running());
    // A good save after the broken one shows that the error left nothing behind to stop the next
    // run.
    scratch.makeFile("work/prog.ஸெல்வோ", "அச்சிடு \"மூன்று, சரியானது\"\n");
    EXPECT_TRUE(driver.waitForOutput("மூன்று, சரியானது")) << driver.out() << driver.err();
}

}  // namespace
