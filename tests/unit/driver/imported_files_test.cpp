// Imports as a user meets them through the compiler: a program compiled from
// another folder finds the files beside it, and a chain of imports far too
// long for the stack ends with the stack-overflow report, not a crash.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "driver_process.h"
#include "scratch_folder.h"

namespace {

using drivertest::DriverProcess;
using drivertest::ScratchFolder;

TEST(ImportedFiles, FoundBesideTheCompiledFile) {
    ScratchFolder scratch;
    scratch.makeFile("work/திட்டம்/முதன்மை.ஸெல்வோ", "நூஇறக்கி \"நூல்\"\nஅச்சிடு(\"முதன்மை\")\n");
    scratch.makeFile("work/திட்டம்/நூல்.ஸெல்வோ", "அச்சிடு(\"அருகே\")\n");
    for (const char* mode : {"", "-b"}) {
        std::vector<std::string> arguments{"திட்டம்/முதன்மை.ஸெல்வோ"};
        if (*mode) arguments = {mode, "திட்டம்/முதன்மை.ஸெல்வோ", "-o", "நிரல்"};
        DriverProcess driver(scratch / "work", arguments);
        EXPECT_EQ(driver.wait(), 0) << driver.out() << driver.err();
        if (!*mode) EXPECT_NE(driver.out().find("அருகே\nமுதன்மை\n"), std::string::npos) << driver.out();
    }
    EXPECT_TRUE(std::filesystem::exists(scratch / "work/நிரல்"));
}

TEST(ImportedFiles, ChainTooLongForTheStackIsReported) {
    constexpr int files = 12000;
    ScratchFolder scratch;
    for (int i = 0; i < files; ++i)
        scratch.makeFile("work/m" + std::to_string(i) + ".ஸெல்வோ",
                         i + 1 < files ? "நூஇறக்கி \"m" + std::to_string(i + 1) + "\"\n" : "அச்சிடு(1)\n");
    scratch.makeFile("work/முதன்மை.ஸெல்வோ", "நூஇறக்கி \"m0\"\n");
    DriverProcess driver(scratch / "work", {"முதன்மை.ஸெல்வோ"});
    EXPECT_EQ(driver.wait(), 1) << driver.out() << driver.err();
    EXPECT_NE(driver.out().find("ஸெவோ-381"), std::string::npos) << driver.out();
}

}  // namespace
