#include <gtest/gtest.h>

#include "driver/options.h"
#include "driver/program_args.h"

namespace {

struct OptionsCase {
    std::vector<std::string> arguments;  // after the program's own name
    CommandLine expected;
};

TEST(Options, ReadsTheCommandLine) {
    const OptionsCase cases[] = {
        {{"prog.ஸெல்வோ"}, {.sourcePath = "prog.ஸெல்வோ"}},
        {{"-b", "prog.ஸெல்வோ", "-o", "prog"}, {.sourcePath = "prog.ஸெல்வோ", .outputName = "prog", .buildMode = true}},
        {{"--தொகு", "--வெளியீடு", "x"}, {.outputName = "x", .buildMode = true}},
        {{"-c"}, {.buildMode = true}},
        {{"--build", "--வலை", "--கண்காணி"}, {.buildMode = true, .webMode = true, .watchMode = true}},
        // The second source name wins.
        {{"a.ஸெல்வோ", "b.ஸெல்வோ"}, {.sourcePath = "b.ஸெல்வோ"}},
        // The word after -o is the output name even when it looks like a source.
        {{"-o", "out.ஸெல்வோ"}, {.outputName = "out.ஸெல்வோ"}},
        // -o as the last argument has no effect.
        {{"prog.ஸெல்வோ", "-o"}, {.sourcePath = "prog.ஸெல்வோ"}},
        // Case matters: these are not options.
        {{"--BUILD", "-V", "-B"}, {}},
        // A source name must end with the extension.
        {{"prog.ஸெல்வோ.txt", "ஸெல்வோ"}, {}},
        // The version option stops everything, before and after it.
        {{"-b", "prog.ஸெல்வோ", "-v", "--வலை"}, {.versionRequested = true}},
        {{"--பதிப்பு"}, {.versionRequested = true}},
        {{"--version"}, {.versionRequested = true}},
    };
    for (const OptionsCase& c : cases) {
        std::vector<std::string> arguments{"ஸெவோ"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        CommandLine line = readOptions(arguments);
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        EXPECT_EQ(line.sourcePath, c.expected.sourcePath);
        EXPECT_EQ(line.outputName, c.expected.outputName);
        EXPECT_EQ(line.buildMode, c.expected.buildMode);
        EXPECT_EQ(line.webMode, c.expected.webMode);
        EXPECT_EQ(line.watchMode, c.expected.watchMode);
        EXPECT_EQ(line.versionRequested, c.expected.versionRequested);
    }
}

struct ArgsCase {
    std::string sourcePath;
    std::vector<std::string> arguments;
    std::vector<std::string> expected;
};

TEST(ProgramArgs, PassesWhatFollowsTheSource) {
    const ArgsCase cases[] = {
        {"prog.ஸெல்வோ", {"ஸெவோ", "prog.ஸெல்வோ", "a", "b"}, {"prog.ஸெல்வோ", "a", "b"}},
        {"prog.ஸெல்வோ", {"ஸெவோ", "a", "b", "prog.ஸெல்வோ"}, {"prog.ஸெல்வோ"}},
        {"prog.ஸெல்வோ", {"ஸெவோ", "prog.ஸெல்வோ", "--கண்காணி", "x"}, {"prog.ஸெல்வோ", "--கண்காணி", "x"}},
        // The default source: nothing on the command line names it.
        {"முதன்மை.ஸெல்வோ", {"ஸெவோ", "-b"}, {"முதன்மை.ஸெல்வோ"}},
        {"முதன்மை.ஸெல்வோ", {"ஸெவோ"}, {"முதன்மை.ஸெல்வோ"}},
        // The first occurrence of the source path decides.
        {"b.ஸெல்வோ", {"ஸெவோ", "b.ஸெல்வோ", "x", "b.ஸெல்வோ", "y"}, {"b.ஸெல்வோ", "x", "b.ஸெல்வோ", "y"}},
    };
    for (const ArgsCase& c : cases) {
        ProgramArgs args(c.sourcePath, c.arguments);
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        ASSERT_EQ(args.argc(), static_cast<int>(c.expected.size()));
        for (int i = 0; i < args.argc(); ++i) EXPECT_STREQ(args.argv()[i], c.expected[i].c_str());
        EXPECT_EQ(args.argv()[args.argc()], nullptr);
    }
}

}  // namespace
