// Flat chains are ordinary programs however long they are written, on both
// roads; only real nesting is refused, with the stack-overflow report and
// never a crash.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "driver_process.h"
#include "scratch_folder.h"

namespace {

using drivertest::DriverProcess;
using drivertest::ScratchFolder;

std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Writes one branch for each number from 0 to branches - 1 and a final else. With 1000 branches
// and 777 chosen, 777 conditions fail before the matching one prints 777; a number outside the
// range would reach the else text.
std::string elseIfChain(int branches, int chosen) {
    std::string out = "அ = " + std::to_string(chosen) + "\nஎனில் அ சமம் 0:\n    அச்சிடு 0\n";
    for (int i = 1; i < branches; ++i)
        out += "இல்லைஎனில் அ சமம் " + std::to_string(i) + ":\n    அச்சிடு " + std::to_string(i) + "\n";
    return out + "இல்லை:\n    அச்சிடு \"எதுவுமில்லை\"\n";
}

// Runs the program in memory and as a built executable; both print `expected`.
void expectBothRoads(const std::string& source, const std::string& expected) {
    // The ASSERT macros return from this helper only, so a caller would carry on after a fatal
    // failure; both callers have nothing after the call.
    ScratchFolder scratch;
    scratch.makeFile("work/prog.ஸெல்வோ", source);
    DriverProcess memory(scratch / "work", {"prog.ஸெல்வோ"});
    ASSERT_EQ(memory.wait(), 0) << memory.out() << memory.err();
    // The newline in front keeps a longer number that merely ends in the expected digits from
    // matching.
    EXPECT_NE(memory.out().find("\n" + expected + "\n"), std::string::npos) << memory.out();
    DriverProcess build(scratch / "work", {"-b", "prog.ஸெல்வோ", "-o", "prog"});
    ASSERT_EQ(build.wait(), 0) << build.out() << build.err();
    FILE* output = ::popen((scratch / "work/prog").c_str(), "r");
    ASSERT_NE(output, nullptr);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, output), nullptr);
    EXPECT_EQ(::pclose(output), 0);
    // The built executable's first line must be the result itself, with nothing printed ahead of
    // it.
    EXPECT_EQ(std::string(line), expected + "\n");
}

TEST(LongChains, ThousandOperandSumRuns) {
    // One plus a thousand further ones gives 1001.
    expectBothRoads("அ = 1" + repeat(" கூட்டு 1", 1000) + "\nஅச்சிடு அ\n", "1001");
}

TEST(LongChains, ThousandBranchElseIfRuns) {
    expectBothRoads(elseIfChain(1000, 777), "777");
}

// The parentheses are 1000 deep, the same count as the flat chains above, so it is depth and not
// length that gets refused.
TEST(LongChains, DeepRealNestingIsReportedNotCrashed) {
    ScratchFolder scratch;
    scratch.makeFile("work/prog.ஸெல்வோ", "அ = " + repeat("(", 1000) + "1" + repeat(")", 1000) + "\n");
    DriverProcess driver(scratch / "work", {"prog.ஸெல்வோ"});
    EXPECT_EQ(driver.wait(), 1);
    EXPECT_NE(driver.out().find("ஸெவோ-381"), std::string::npos) << driver.out();
}

}  // namespace
