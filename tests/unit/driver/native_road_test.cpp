// The native road run as a user runs it: the failures of a build end with
// status 1, a build never writes over its source, and watch mode survives an
// editor's save.

#include <fcntl.h>
#include <gtest/gtest.h>

#include "driver_process.h"
#include "scratch_folder.h"

namespace {

using drivertest::DriverProcess;
using drivertest::ScratchFolder;

const char* const kHello = "அச்சிடு \"வணக்கம்\"\n";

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

TEST_F(NativeRoad, FailedObjectFileEndsWithStatusOne) {
    // A folder where the object file should go: it cannot be written.
    scratch.makeFolder("work/.நிலையற்ற/நிரல்_இயந்திரம்.obj");
    DriverProcess driver(folder, {"-b", "prog.ஸெல்வோ", "-o", "prog"});
    EXPECT_EQ(driver.wait(), 1);
    EXPECT_NE(driver.err().find("இயந்திரக் குறியீடு உருவாக்குவதில் தோல்வி"), std::string::npos) << driver.err();
    EXPECT_FALSE(std::filesystem::exists(scratch / "work/prog"));
}

TEST_F(NativeRoad, FailedLinkEndsWithStatusOne) {
    DriverProcess driver(folder, {"-b", "prog.ஸெல்வோ", "-o", "no/such/folder/prog"});
    EXPECT_EQ(driver.wait(), 1);
    EXPECT_NE(driver.err().find("தொகுப்பு இணைப்பில் சிக்கல்"), std::string::npos) << driver.err();
    EXPECT_EQ(driver.out().find("வெற்றிகரமாகத் தொகுக்கப்பட்டது"), std::string::npos);
}

TEST_F(NativeRoad, NeverLinksOverTheSource) {
    for (const char* output : {"prog.ஸெல்வோ", "./prog.ஸெல்வோ", "../work/prog.ஸெல்வோ"}) {
        DriverProcess driver(folder, {"-b", "prog.ஸெல்வோ", "-o", output});
        EXPECT_EQ(driver.wait(), 1) << output;
        EXPECT_NE(driver.err().find("மூலக் கோப்பையே குறிக்கிறது"), std::string::npos) << driver.err();
        EXPECT_EQ(drivertest::readWhole(scratch / "work/prog.ஸெல்வோ"), kHello);
    }
}

TEST_F(NativeRoad, BuildsNextToTheSourceWithoutExtension) {
    scratch.makeFile("work/my.app/prog.ஸெல்வோ", kHello);
    DriverProcess driver(folder, {"--தொகு", "my.app/prog.ஸெல்வோ"});
    ASSERT_EQ(driver.wait(), 0) << driver.err();
    EXPECT_NE(driver.out().find("தொகுக்கப்பட்டது: my.app/prog\x1b[0m"), std::string::npos) << driver.out();
    EXPECT_TRUE(std::filesystem::exists(scratch / "work/my.app/prog"));
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "work/.நிலையற்ற"));
}

TEST_F(NativeRoad, WatchRerunsOnEverySaveAndSurvivesAMissingFile) {
    const std::string source = scratch / "work/prog.ஸெல்வோ";
    DriverProcess driver(folder, {"prog.ஸெல்வோ", "--கண்காணி", "x"});
    ASSERT_TRUE(driver.waitForOutput("prog.ஸெல்வோ"));  // the banner
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_EQ(DriverProcess::count(driver.out(), "வணக்கம்"), 0) << "nothing runs before the first save";

    scratch.makeFile("work/prog.ஸெல்வோ", "அச்சிடு \"ஒன்று\"\nஅச்சிடு வாதங்கள்\n");
    EXPECT_TRUE(driver.waitForOutput("ஒன்று")) << driver.out() << driver.err();
    EXPECT_TRUE(driver.waitForOutput("[prog.ஸெல்வோ, --கண்காணி, x]")) << driver.out();

    // An editor that moves the file away and writes a new one.
    std::filesystem::rename(source, source + ".bak");
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    EXPECT_TRUE(driver.running()) << driver.err();
    scratch.makeFile("work/prog.ஸெல்வோ", "அச்சிடு \"இரண்டு\"\n");
    EXPECT_TRUE(driver.waitForOutput("இரண்டு")) << driver.out() << driver.err();
    EXPECT_EQ(DriverProcess::count(driver.out(), "மாற்றம் கண்டறியப்பட்டது"), 2) << driver.out();

    // A coded error in a saved version ends the watch with its report.
    scratch.makeFile("work/prog.ஸெல்வோ", "அச்சிடு (\n");
    EXPECT_EQ(driver.wait(std::chrono::seconds(20)), 1) << driver.out();
}

}  // namespace
