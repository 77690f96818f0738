/*
 * Checks which folder a source path belongs to, and that loading a folder fails with the message
 * for an unreadable file.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "driver/source_choice.h"
#include "scratch_folder.h"

namespace {

TEST(SourceChoice, SourceFolder) {
    // A bare file name gives ".", not an empty string.
    const std::pair<std::string, std::string> cases[] = {
        {"prog.ஸெல்வோ", "."},
        {"my.app/prog.ஸெல்வோ", "my.app"},
        {"/abs/தமிழ்/prog.ஸெல்வோ", "/abs/தமிழ்"},
        {"./prog.ஸெல்வோ", "."},
    };
    for (const auto& [path, folder] : cases) EXPECT_EQ(sourceFolderOf(path), folder) << path;
}

TEST(SourceChoice, AFolderIsNoSource) {
    drivertest::ScratchFolder scratch;
    // The folder has a source file's extension, so its name alone cannot rule it out.
    scratch.makeFolder("folder.ஸெல்வோ");
    std::ostringstream err;
    EXPECT_FALSE(loadSource(scratch / "folder.ஸெல்வோ", err));
    EXPECT_EQ(err.str(), "பிழை: '" + (scratch / "folder.ஸெல்வோ") + "' என்ற கோப்பை திறக்க முடியவில்லை!\n");
}

}  // namespace
