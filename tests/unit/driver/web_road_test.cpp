// The build-only web road run as a user runs it: its progress lines, then
// "வெற்றி!" and status 0, or the failure lines and status 1.

#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "driver_process.h"
#include "scratch_folder.h"

namespace {

using drivertest::DriverProcess;
using drivertest::ScratchFolder;

const char* const kApp = R"(வலைதளம் a(
    தலைமை(
        இணைய_தலைப்பு: "சோதனை"
    )
    குமரி(
        உரை("வணக்கம்")
    )
    வரையறை(
        எண் = 1
    )
)
)";

// The standard output expected before the final line, in successful and failed builds alike. It is
// compared exactly, so the 55 dashes and the padding spaces at the line ends matter.
const std::string kProgress =
    "🚀 ஸெல்வோ - வலைத்தள உருவாக்கம் தொடங்குகிறது...\n" + std::string(55, '-') +
    "\n⌛ உங்கள் நிரல் ஆழமாகப் பகுப்பாய்வு செய்யப்படுகிறது...    முடிந்தது\n"
    "🎨 பயனர் இடைமுகம் மற்றும் அசைவூட்டங்கள் வடிவமைக்கப்படுகிறது (ஸெல்வோ வலைப் பொறி)... முடிந்தது\n"
    "📦 ஊடகக் கோப்புகள் அனைத்தும் இணைக்கப்படுகிறது...        \n"
    "🌍 நவீன வலைத்தளம் முழுமையாகத் தொகுக்கப்படுகிறது...      \n";

// GoogleTest creates a new fixture object for each test, so every test starts with its own scratch
// folder holding only work/app.ஸெல்வோ. The driver gets that work folder, and its results are
// expected in வெளியீடு beneath it.
class WebRoad : public ::testing::Test {
protected:
    ScratchFolder scratch;
    std::string folder;
    void SetUp() override {
        scratch.makeFolder("work");
        folder = scratch / "work";
        scratch.makeFile("work/app.ஸெல்வோ", kApp);
    }
};

TEST_F(WebRoad, BuildOnlyEndsWithSuccess) {
    // The short and the long option must print the same text, and the second build runs over the
    // output of the first.
    for (const char* option : {"-b", "--தொகு"}) {
        DriverProcess driver(folder, {option, "app.ஸெல்வோ"});
        EXPECT_EQ(driver.wait(), 0) << driver.out() << driver.err();
        EXPECT_EQ(driver.out(), kProgress + "வெற்றி!\n");
        for (const char* file : {"index.html", "index.js", "index.wasm"})
            EXPECT_TRUE(std::filesystem::exists(scratch / ("work/வெளியீடு/" + std::string(file)))) << file;
        // The program names no media files, and no data file is expected for it.
        EXPECT_FALSE(std::filesystem::exists(scratch / "work/வெளியீடு/index.data"));
    }
}

// Builds of one folder at once share its work and output folders: one waits
// for the other, and both succeed.
TEST_F(WebRoad, BuildsOfOneFolderAtOnceBothSucceed) {
    // Both drivers are created before either is waited for, so their builds can overlap. The
    // second round repeats this with the folders already filled by the first.
    for (int round = 0; round < 2; ++round) {
        DriverProcess first(folder, {"-b", "app.ஸெல்வோ"});
        DriverProcess second(folder, {"-b", "app.ஸெல்வோ"});
        EXPECT_EQ(first.wait(), 0) << first.out() << first.err();
        EXPECT_EQ(second.wait(), 0) << second.out() << second.err();
    }
    EXPECT_TRUE(std::filesystem::exists(scratch / "work/வெளியீடு/index.wasm"));
}

// The inner folder x keeps the one at the object's path from being empty, so a plain remove cannot
// clear it away and the object file cannot be opened there.
TEST_F(WebRoad, AnObjectThatCannotBeWrittenFailsTheBuild) {
    // A folder where the object file should go.
    scratch.makeFolder("work/.நிலையற்ற/வலை_இயந்திரம்.o/x");
    DriverProcess driver(folder, {"--வலை", "--தொகு", "app.ஸெல்வோ"});
    EXPECT_EQ(driver.wait(), 1);
    // The progress lines still appear in full; the general failure line follows them on standard
    // output, while the exact cause goes to standard error.
    EXPECT_EQ(driver.out(), kProgress + "\x1b[1;31mதோல்வி! குறியீட்டில் உள்ள பிழைகளைச் சரிசெய்யவும்.\x1b[0m\n");
    // Searched for rather than compared whole, so other text on standard error is allowed.
    EXPECT_NE(driver.err().find("\x1b[1;31m🚨 (தொகுப்பு வெளியீட்டுப் பிழை): வலைப்பொறி ஆப்ஜெக்ட் கோப்பு உருவாக்க "
                                "முடியவில்லை!\x1b[0m\n"),
              std::string::npos)
        << driver.err();
    // A failed object must stop the build before a module reaches the output folder.
    EXPECT_FALSE(std::filesystem::exists(scratch / "work/வெளியீடு/index.wasm"));
}

}  // namespace
