/*
 * Follows web assets from the program to the output: references are collected from the parsed
 * header and widgets, then the files are copied, or packed into one data file whose byte ranges
 * the JavaScript loader text carries. The file tests work in a scratch folder made the current
 * one, so relative paths such as "." and the output folder lie inside it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "current_folder.h"
#include "driver/web_build/asset_collection.h"
#include "driver/web_build/asset_loader.h"
#include "driver/web_build/page_escaping.h"
#include "driver/web_build/asset_package.h"
#include "driver_process.h"
#include "scratch_folder.h"
#include "web_test_support.h"

namespace {

using drivertest::CurrentFolder;
using drivertest::readWhole;
using drivertest::ScratchFolder;
namespace fs = std::filesystem;

TEST(AssetLoader, MatchesTheGoldenLoader) {
    // The same ten bytes appear under two names. An end is exclusive, so b.png starts at 10, where
    // the logo ends.
    std::vector<PackedAsset> packed = {
        {"/assets/images/logo.png", 0, 10}, {"/logo.png", 0, 10}, {"/b.png", 10, 30}};
    std::string loader = assetLoaderText(packed);
    std::string golden = readWhole(std::string(ZELVO_TEST_DATA) + "/web_build/loader.js");
    EXPECT_EQ(loader, golden);
    EXPECT_EQ(assetLoaderText({}), "");
}

TEST(AssetLoader, NamesAreJavaScriptStrings) {
    EXPECT_EQ(javascriptString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    // Control characters become \x and two hex digits, so a line feed, byte 10, is written \x0a.
    EXPECT_EQ(javascriptString("x\ny\x01"), "\"x\\x0ay\\x01\"");
    // These three bytes are U+2028, a line separator that older JavaScript engines reject raw
    // inside a string; other UTF-8 text, as in the next check, passes unchanged.
    EXPECT_EQ(javascriptString("\xe2\x80\xa8"), "\"\\u2028\"");
    EXPECT_EQ(javascriptString("படம்"), "\"படம்\"");
    std::string loader = assetLoaderText({{"/q\"'/a\\b.png", 0, 1}});
    // Folder names are escaped as well as file names, since each folder in the path gets its own
    // call in the loader.
    EXPECT_NE(loader.find("Module['FS_createPath'](\"/\", \"q\\\"'\", true, true)"), std::string::npos);
    EXPECT_NE(loader.find("\"filename\": \"/q\\\"'/a\\\\b.png\""), std::string::npos);
}

TEST(AssetCollection, WalksHeaderAndWidgetTree) {
    ParsedSource parsed = drivertest::parseWebProgram(R"(வலைதளம் a(
    தலைமை(
        சின்னம்: "icon.png"
        பின்னணிபடம்: "bg.jpg"
    )
    குமரி(
        நெடுவரிசை(
            படம்(பாதை: "assets/images/logo.png")
            படம்(பாதை: "https://x.example/a.png")
            படம்(பாதை: "assets/images/logo.png")
            உரை("x" உரைபாணி(எழுத்துரு: "assets/fonts/x.ttf"))
        )
    )
    வரையறை(
        எண் = 1
    )
)
)");
    AssetReferences references = collectAssetReferences(parsed.program);
    std::vector<std::string> found(references.begin(), references.end());
    // The order matters in this comparison: sorted, with the logo that is used twice listed once.
    // The web address is still collected here; packing is where it drops out.
    std::vector<std::string> expected = {"assets/fonts/x.ttf", "assets/images/logo.png", "bg.jpg",
                                         "https://x.example/a.png", "icon.png"};
    EXPECT_EQ(found, expected);
}

class AssetFiles : public ::testing::Test {
protected:
    ScratchFolder folder;
    // Must stay below folder, whose path it needs; members are destroyed in reverse, so this one
    // goes before the folder is removed.
    CurrentFolder inside{folder.path()};
    void SetUp() override { fs::create_directory("வெளியீடு"); }
};

TEST_F(AssetFiles, CopiesByPathAndByName) {
    folder.makeFile("assets/images/logo.png", "0123456789");
    folder.makeFile("b.png", "01234567890123456789");
    folder.makeFile("assets/fonts/x.ttf", "font");
    copyAssets({"assets/images/logo.png", "/b.png", "assets/fonts/x.ttf", "../escape.png", "missing.png"},
               "வெளியீடு", ".", "");
    EXPECT_EQ(readWhole("வெளியீடு/assets/images/logo.png"), "0123456789");
    EXPECT_EQ(readWhole("வெளியீடு/logo.png"), "0123456789");
    EXPECT_EQ(readWhole("வெளியீடு/b.png"), "01234567890123456789");
    // The font exists in the project and is named, yet it is copied under neither its path nor its
    // file name, unlike the images.
    EXPECT_FALSE(fs::exists("வெளியீடு/assets/fonts/x.ttf"));
    EXPECT_FALSE(fs::exists("வெளியீடு/x.ttf"));
    EXPECT_FALSE(fs::exists(folder / "escape.png"));
}

TEST_F(AssetFiles, CopyOntoItselfKeepsTheFile) {
    // Found in the output folder itself (candidate row 10).
    folder.makeFile("வெளியீடு/only.png", "keep me");
    // Source and target are the same file here, so opening the target for writing first would
    // empty it before it was read.
    copyAssets({"only.png"}, "வெளியீடு", ".", "");
    EXPECT_EQ(readWhole("வெளியீடு/only.png"), "keep me");
}

TEST_F(AssetFiles, PacksRangesFromTheBytesRead) {
    folder.makeFile("assets/images/logo.png", "0123456789");
    folder.makeFile("b.png", "01234567890123456789");
    std::vector<PackedAsset> packed =
        packAssets({"assets/images/logo.png", "b.png", "http://x/y.png", "missing.png"}, "வெளியீடு/index.data", ".", "");
    // The logo counts twice, by path and by file name, and b.png once; the web address and the
    // missing file add nothing.
    ASSERT_EQ(packed.size(), 3u);
    EXPECT_EQ(packed[0].name, "/assets/images/logo.png");
    EXPECT_EQ(packed[1].name, "/logo.png");
    EXPECT_EQ(packed[1].start, 0u);
    EXPECT_EQ(packed[1].end, 10u);
    EXPECT_EQ(packed[2].name, "/b.png");
    EXPECT_EQ(packed[2].start, 10u);
    EXPECT_EQ(packed[2].end, 30u);
    // 10 + 20 = 30 bytes: the logo's bytes are stored once although two names point at them.
    EXPECT_EQ(readWhole("வெளியீடு/index.data"), "012345678901234567890123456789");
}

TEST_F(AssetFiles, NothingPackedLeavesNoPackage) {
    EXPECT_TRUE(packAssets({"https://x/a.png", "missing.png"}, "வெளியீடு/index.data", ".", "").empty());
    EXPECT_FALSE(fs::exists("வெளியீடு/index.data"));
    folder.makeFile("logo.png", "x");
    std::vector<PackedAsset> slash = packAssets({"/logo.png"}, "வெளியீடு/index.data", ".", "");
    ASSERT_EQ(slash.size(), 2u);  // under the reference and again under its file name
    EXPECT_EQ(slash[0].name, "/logo.png");
    EXPECT_EQ(slash[1].name, "/logo.png");
}

}  // namespace
