/*
 * Checks the path rules applied to a build's output: which executable name follows from the source
 * and -o, and which outputs are refused and why. Refusals compare the output with the list of
 * files the compile read, so the tests use real files and links as well as paths that do not
 * exist.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <tuple>

#include "driver/output_path.h"
#include "scratch_folder.h"

namespace {

using drivertest::ScratchFolder;

TEST(OutputPath, ExecutableName) {
    // An empty output means none was given, and the source path then loses its extension. A given
    // name is used unchanged, without taking over the source's folder.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"prog.ஸெல்வோ", "", "prog"},
        {"my.app/prog.ஸெல்வோ", "", "my.app/prog"},
        {"my.app/prog.ஸெல்வோ", "out", "out"},
        {"prog.ஸெல்வோ", "out.exe", "out.exe"},
    };
    for (const auto& [source, output, expected] : cases)
        EXPECT_EQ(executablePathFor(source, output), expected) << source << " -o " << output;
}

// Every file the compile read is protected under any spelling of its path,
// and so is anything that could only be a source, a folder or the console.
TEST(OutputPath, RefusesWhatABuildMustNotWriteOver) {
    ScratchFolder folder;
    folder.makeFile("sub/prog.ஸெல்வோ");
    folder.makeFile("sub/lib.zelvo");
    const std::string source = folder / "sub/prog.ஸெல்வோ";
    const std::string imported = folder / "sub/lib.zelvo";
    std::filesystem::create_symlink(imported, folder / "link");
    // A hard link has no target to resolve, so comparing path text cannot reveal that it is the
    // source.
    std::filesystem::create_hard_link(source, folder / "hard");
    const std::vector<std::string> read{source, imported};
    using R = std::optional<OutputRefusal>;
    // A file that was read is reported as SourceFile even though its extension would also fit
    // SourceName. A trailing slash marks a folder even if none exists, and an extension in the
    // middle of a name is allowed.
    const std::tuple<std::string, R> cases[] = {
        {"-", OutputRefusal::StandardOutput},
        {source, OutputRefusal::SourceFile},
        {folder / "sub/../sub/./prog.ஸெல்வோ", OutputRefusal::SourceFile},
        {imported, OutputRefusal::SourceFile},
        {folder / "link", OutputRefusal::SourceFile},
        {folder / "hard", OutputRefusal::SourceFile},
        {folder / "sub/other.ஸெல்வோ", OutputRefusal::SourceName},
        {"/", OutputRefusal::Folder},
        {folder / "sub", OutputRefusal::Folder},
        {"not/yet/made/", OutputRefusal::Folder},
        {folder / "sub/prog", std::nullopt},
        {"prog.ஸெல்வோ.out", std::nullopt},
    };
    for (const auto& [output, expected] : cases) EXPECT_EQ(refuseOutput(output, read), expected) << output;
    // Neither exists yet.
    EXPECT_EQ(refuseOutput("new/./a.zelvo", {"new/a.zelvo"}), OutputRefusal::SourceFile);
}

}  // namespace
