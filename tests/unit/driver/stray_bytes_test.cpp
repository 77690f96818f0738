// A NUL byte or a character cut short in a source, main file or imported
// file, as a user's editor might leave them: the run ends with the lexer's
// report at its line, and no line after it is dropped silently. A leading
// byte-order mark is no stray byte.

#include <gtest/gtest.h>

#include <string>

#include "driver_process.h"
#include "scratch_folder.h"

namespace {

using drivertest::DriverProcess;
using drivertest::ScratchFolder;
using namespace std::string_literals;

const std::string kWithNul = "அச்சிடு \"ஒன்று\"\nஅச்சிடு \"இரண்டு\"\0\nஅச்சிடு \"மூன்று\"\n"s;
// A lead byte at the end of a comment once took the line feed with it.
const std::string kCutShort = "அச்சிடு \"ஒன்று\"\nஃ குறிப்பு \xE0\nஅச்சிடு \"மூன்று\"\n";

void expectUnknownSymbolAtLineTwo(DriverProcess& driver, const std::string& file) {
    EXPECT_EQ(driver.wait(), 1) << driver.out() << driver.err();
    const std::string out = driver.out();
    EXPECT_NE(out.find("ஸெவோ-101"), std::string::npos) << out;
    EXPECT_NE(out.find("வரி 2"), std::string::npos) << out;
    EXPECT_NE(out.find(file), std::string::npos) << out;
    EXPECT_EQ(out.find("மூன்று\n"), std::string::npos) << out;
}

TEST(StrayBytes, NulOrCutCharacterInTheSourceIsReportedAtItsLine) {
    for (const std::string& text : {kWithNul, kCutShort}) {
        ScratchFolder scratch;
        scratch.makeFile("work/prog.ஸெல்வோ", text);
        for (const char* mode : {"", "-b"}) {
            std::vector<std::string> arguments{"prog.ஸெல்வோ"};
            if (*mode) arguments.insert(arguments.begin(), mode);
            DriverProcess driver(scratch / "work", arguments);
            expectUnknownSymbolAtLineTwo(driver, "prog.ஸெல்வோ");
        }
        EXPECT_FALSE(std::filesystem::exists(scratch / "work/prog"));
    }
}

TEST(StrayBytes, LeadingByteOrderMarkIsSkipped) {
    ScratchFolder scratch;
    scratch.makeFile("work/prog.ஸெல்வோ", "\xEF\xBB\xBFஅச்சிடு \"ஒன்று\"\n");
    DriverProcess driver(scratch / "work", {"prog.ஸெல்வோ"});
    EXPECT_EQ(driver.wait(), 0) << driver.out();
    EXPECT_NE(driver.out().find("ஒன்று\n"), std::string::npos) << driver.out();
}

TEST(StrayBytes, NulInAnImportedFileIsReportedAtItsLine) {
    ScratchFolder scratch;
    scratch.makeFile("work/நூல்.ஸெல்வோ", kWithNul);
    scratch.makeFile("work/prog.ஸெல்வோ", "நூஇறக்கி \"நூல்\"\nஅச்சிடு \"after-the-import\"\n");
    DriverProcess driver(scratch / "work", {"prog.ஸெல்வோ"});
    expectUnknownSymbolAtLineTwo(driver, "நூல்.ஸெல்வோ");
    EXPECT_EQ(driver.out().find("after-the-import"), std::string::npos) << driver.out();
}

}  // namespace
