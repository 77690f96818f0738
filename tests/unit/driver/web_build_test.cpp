#include <fcntl.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "current_folder.h"
#include "driver/globals.h"
#include "driver/web_build/asset_collection.h"
#include "driver/web_build/output_file.h"
#include "driver/web_build/published_page.h"
#include "driver/web_build/web_build.h"
#include "driver_process.h"
#include "scratch_folder.h"
#include "web_test_support.h"

namespace {

using drivertest::CurrentFolder;
using drivertest::readWhole;
using drivertest::ScratchFolder;
namespace fs = std::filesystem;

// The asset comes from the header, so the test does not depend on how
// widgets are drawn.
const char* const PROGRAM = R"(வலைதளம் a(
    தலைமை(
        இணைய_தலைப்பு: "சோதனை"
        பின்னணிபடம்: "assets/images/logo.png"
    )
    குமரி(
    )
    வரையறை(
        எண் = 1
    )
)
)";

// A stand-in for wasm-ld: records its arguments, one per line, and writes the
// module it was asked for unless told to fail.
const char* const FAKE_LINKER = R"(#!/bin/sh
printf '%s\n' "$@" >> "$(dirname "$0")/calls.txt"
echo "-- end" >> "$(dirname "$0")/calls.txt"
[ -e "$(dirname "$0")/fail" ] && exit 3
while [ $# -gt 0 ]; do
  if [ "$1" = "-o" ]; then shift; [ -e "$(dirname "$0")/no-output" ] || : > "$1"; fi
  shift
done
exit 0
)";

class WebBuildRun : public ::testing::Test {
protected:
    ScratchFolder app, work;
    // A project folder whose name a shell would act on.
    std::string projectName = "demo\"$(touch pwned)`touch pwned2`";
    // Members are initialised in order of declaration, so work and projectName must stay above
    // this line.
    std::string project = work / projectName;
    // A pointer, because the project folder exists only once SetUp has made it; TearDown resets it
    // before the scratch folders are removed.
    std::unique_ptr<CurrentFolder> inside;
    ParsedSource parsed = drivertest::parseWebProgram(PROGRAM);

    void SetUp() override {
        app.makeFile("கருவிகள்/bin/wasm-ld", FAKE_LINKER);
        ::chmod((app / "கருவிகள்/bin/wasm-ld").c_str(), 0755);
        app.makeFolder("கருவிகள்/wasm/lib");
        // The marker line is where the asset loader goes; the calls around it let the tests check
        // the place.
        app.makeFile("உள்ளடக்கம்/web_runtime.js", "start();\n/* __ZELVO_ASSET_LOADER__ */\nend();\n");
        fs::create_directories(project + "/வெளியீடு");
        fs::create_directories(project + "/.நிலையற்ற");
        fs::create_directories(project + "/assets/images");
        std::ofstream(project + "/assets/images/logo.png") << "PNGDATA";
        inside = std::make_unique<CurrentFolder>(project);
        g_sourceDir = ".";
    }
    void TearDown() override { inside.reset(); }

    // Each call makes a new WebBuild, so what carries over between builds, the version number and
    // the published page, lives outside that object.
    bool build() {
        WebBuild webBuild({app.path(), project + "/.நிலையற்ற", "app.ஸெல்வோ"});
        return webBuild(parsed.program, *parsed.parser, "");
    }
    // The linker appends to this log, so it covers every build since SetUp, with one "-- end" line
    // per linker run.
    std::string calls() const { return readWhole(app / "கருவிகள்/bin/calls.txt"); }
};

TEST_F(WebBuildRun, WritesTheFolderAndPublishesOnSuccess) {
    // The counter is global and other tests in the same process may have raised it, so the checks
    // compare with this value rather than a fixed number.
    const int before = g_appVersion.load();
    ASSERT_TRUE(build());
    EXPECT_EQ(g_appVersion.load(), before + 1);
    const std::string page = readWhole("வெளியீடு/index.html");
    EXPECT_EQ(publishedWebPage(), page);
    EXPECT_NE(page.find("let currentVersion = " + std::to_string(before + 1) + ";"), std::string::npos);
    EXPECT_NE(page.find("<title>சோதனை</title>"), std::string::npos);

    const std::string script = readWhole("வெளியீடு/index.js");
    // Position 0 means the loader stands directly after start();, in place of the marker.
    EXPECT_EQ(script.find("start();\n  if (!Module['expectedDataFileDownloads'])"), 0u);
    // "PNGDATA" is seven bytes long, which gives the range 0 to 7.
    EXPECT_NE(script.find("\"filename\": \"/assets/images/logo.png\", \"start\": 0, \"end\": 7"), std::string::npos);
    EXPECT_EQ(readWhole("வெளியீடு/index.data"), "PNGDATA");
    EXPECT_EQ(readWhole("வெளியீடு/assets/images/logo.png"), "PNGDATA");
    EXPECT_TRUE(fs::exists("வெளியீடு/index.wasm"));
    EXPECT_GT(fs::file_size(".நிலையற்ற/வலை_இயந்திரம்.o"), 0u);

    // One quiet run, with the object and the module as plain arguments.
    const std::string args = calls();
    EXPECT_EQ(drivertest::DriverProcess::count(args, "-- end"), 1);
    // Linked beside the last good module, moved in after.
    EXPECT_NE(args.find("-o\n" + project + "/வெளியீடு/.new-index.wasm\n"), std::string::npos);
    // The log has one argument per line, so this match shows that the path with quotes and $( in
    // it arrived whole, as a single argument.
    EXPECT_NE(args.find(project + "/.நிலையற்ற/வலை_இயந்திரம்.o\n" + app.path() + "/திரட்டு/web_impl.o\n"),
              std::string::npos);
    // Had a shell read the project's name, its touch commands would have left these files in the
    // current folder.
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists("pwned2"));

    ASSERT_TRUE(build());
    EXPECT_EQ(g_appVersion.load(), before + 2);
    EXPECT_NE(publishedWebPage().find("let currentVersion = " + std::to_string(before + 2) + ";"), std::string::npos);
}

TEST_F(WebBuildRun, AFailedLinkKeepsTheLastGoodPage) {
    ASSERT_TRUE(build());
    const int good = g_appVersion.load();
    const std::string goodPage = publishedWebPage();
    const std::string goodScript = readWhole("வெளியீடு/index.js");

    // With this marker the linker logs its arguments and exits with 3 before it creates the
    // module.
    app.makeFile("கருவிகள்/bin/fail");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(build());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("\n\x1b[1;31m🚨 (ஸெவோ-404): வலைப்பொறி இறுதி இணைப்பில் சிக்கல்! விவரம்:\x1b[0m\n"),
              std::string::npos);
    // A failed build uses up no version number and leaves the page in memory as it was.
    EXPECT_EQ(g_appVersion.load(), good);
    EXPECT_EQ(publishedWebPage(), goodPage);
    // The last good outputs stay together on disk, and nothing half-made is left.
    EXPECT_EQ(readWhole("வெளியீடு/index.html"), goodPage);
    EXPECT_EQ(readWhole("வெளியீடு/index.js"), goodScript);
    EXPECT_TRUE(fs::exists("வெளியீடு/index.wasm"));
    EXPECT_EQ(readWhole("வெளியீடு/index.data"), "PNGDATA");
    // rfind with position 0 can match only at the start of the name, so this tests for the prefix
    // alone.
    for (const auto& entry : fs::directory_iterator("வெளியீடு"))
        EXPECT_NE(entry.path().filename().string().rfind(".new-", 0), 0u) << entry.path();
    EXPECT_EQ(drivertest::DriverProcess::count(calls(), "-- end"), 3);  // the good build, then twice

    fs::remove(app / "கருவிகள்/bin/fail");
    // This marker makes the linker exit with 0 without creating the file named after -o.
    app.makeFile("கருவிகள்/bin/no-output");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(build());  // status 0 without index.wasm is a failed link
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(g_appVersion.load(), good);

    fs::remove(app / "கருவிகள்/bin/no-output");
    ASSERT_TRUE(build());
    EXPECT_EQ(g_appVersion.load(), good + 1);
    // The number the failed builds would have had is the next success's.
    EXPECT_NE(readWhole("வெளியீடு/index.html").find("let currentVersion = " + std::to_string(good + 1) + ";"),
              std::string::npos);
}

TEST_F(WebBuildRun, OldPackageDoesNotSurviveABuildWithoutAssets) {
    ASSERT_TRUE(build());
    ASSERT_TRUE(fs::exists("வெளியீடு/index.data"));
    // Replaces the fixture's program with one that names no picture; build() reads parsed afresh
    // on each call.
    parsed = drivertest::parseWebProgram("வலைதளம் a(\n    தலைமை(\n        இணைய_தலைப்பு: \"\"\n    )\n    குமரி(\n    )\n    வரையறை(\n        எண் = 1\n    )\n)\n");
    ASSERT_TRUE(build());
    EXPECT_FALSE(fs::exists("வெளியீடு/index.data"));
    // Without assets the loader text is empty, so the marker disappears and only its line feed
    // remains.
    EXPECT_EQ(readWhole("வெளியீடு/index.js"), "start();\n\nend();\n");
}

// The server hands out only what the program names, as found at build time.
TEST(WebServedAssets, NamedFilesByReferenceAndFileName) {
    ScratchFolder folder;
    // This file and the next share the name logo.png, so both could claim the address /logo.png.
    folder.makeFile("project/assets/images/logo.png", "L");
    folder.makeFile("project/logo.png", "other");
    folder.makeFile("project/app.ஸெல்வோ", "source");
    folder.makeFile("project/.நிலையற்ற/x.png", "work");
    folder.makeFile("shared/font.ttf", "F");
    CurrentFolder inside(folder / "project");
    const AssetReferences references{"assets/images/logo.png", "../shared/font.ttf", "app.ஸெல்வோ",
                                     ".நிலையற்ற/x.png", "https://x.example/a.png", "missing.png", "logo.png"};
    // The last argument lists what must not be served: the source and the work folder's file exist
    // and are named by the program, yet neither appears in the result.
    const ServedAssets served = servedAssetFiles(references, ".", "", {"app.ஸெல்வோ", ".நிலையற்ற"});
    // The expected paths are resolved too, since the temporary folder may itself be reached
    // through a symbolic link.
    const std::string real = fs::canonical(folder / "project").string();
    // Seven references leave four entries: the source, the work file, the web address and the
    // missing file drop out. The font gives two, by reference and by file name, and each logo one,
    // by reference.
    const ServedAssets expected{
        {"/assets/images/logo.png", real + "/assets/images/logo.png"},
        {"/../shared/font.ttf", fs::canonical(folder / "shared/font.ttf").string()},
        {"/font.ttf", fs::canonical(folder / "shared/font.ttf").string()},
        {"/logo.png", real + "/logo.png"},  // the reference itself wins over another's file name
    };
    EXPECT_EQ(served, expected);
}

TEST(WebOutputFile, AShortWriteIsAFailure) {
    testing::internal::CaptureStderr();
    // On Linux /dev/full can be opened, but writes to it fail as on a full disk, so the failure
    // shows only when the data is written out.
    EXPECT_FALSE(writeOutputFile("/dev/full", std::string(100000, 'x')));
    // Here the open itself fails, because the parent folder does not exist.
    EXPECT_FALSE(writeOutputFile("/nonexistent-folder/index.html", "x"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("'/dev/full' கோப்பை எழுத முடியவில்லை!"), std::string::npos);
    ScratchFolder folder;
    EXPECT_TRUE(writeOutputFile(folder / "a.html", "abc"));
    EXPECT_EQ(readWhole(folder / "a.html"), "abc");
}

}  // namespace
