/*
 * Checks in which places an asset reference is looked for and which existing file wins. The table
 * test builds a fresh scratch folder for each row, makes it the current folder, points HOME below
 * it, creates the row's files and compares the path found with the expected one. The second test
 * needs no files: it looks at the candidate list itself, its length and a few fixed positions.
 * Both depend on process-wide state, the HOME variable, and the first also on the current folder.
 */
#include <gtest/gtest.h>

#include "current_folder.h"
#include "driver/web_build/asset_search.h"
#include "scratch_folder.h"

namespace {

using drivertest::CurrentFolder;
using drivertest::EnvironmentGuard;
using drivertest::ScratchFolder;

// One search: the files to create, the three arguments and the path that must come back. An empty
// `expected` means that nothing may be found.
struct SearchCase {
    const char* name;
    std::vector<const char*> files;  // relative to the scratch folder; "HOME/…" below the fake home
    const char* reference;
    const char* sourceDir;  // "SRC" is the scratch folder's src/, "." none
    const char* appDir;     // "APP" is the scratch folder's app/, "" none
    const char* expected;   // with SRC, APP and HOME spelled out as above
};

const SearchCase CASES[] = {
    {"leading separators are dropped", {"logo.png"}, "/logo.png", ".", "", "logo.png"},
    {"backslashes too", {"logo.png"}, "\\\\logo.png", ".", "", "logo.png"},
    {"nested images folder by file name", {"assets/images/logo.png"}, "img/logo.png", ".", "", "assets/images/logo.png"},
    {"images folder", {"images/a.png"}, "x/a.png", ".", "", "images/a.png"},
    {"limages folder", {"assets/limages/a.png"}, "a.png", ".", "", "assets/limages/a.png"},
    {"output folder", {"வெளியீடு/a.png"}, "a.png", ".", "", "வெளியீடு/a.png"},
    {"output assets folder", {"வெளியீடு/assets/p/a.png"}, "p/a.png", ".", "", "வெளியீடு/assets/p/a.png"},
    {"source folder", {"src/pics/a.png"}, "pics/a.png", "SRC", "", "SRC/pics/a.png"},
    {"source assets by name", {"src/assets/a.png"}, "q/a.png", "SRC", "", "SRC/assets/a.png"},
    {"installation folder", {"app/assets/pics/a.png"}, "pics/a.png", ".", "APP", "APP/assets/pics/a.png"},
    {"assets prefix removed", {"fonts/a.ttf"}, "assets/fonts/a.ttf", ".", "", "fonts/a.ttf"},
    {"assets prefix removed in source", {"src/fonts/a.ttf"}, "assets/fonts/a.ttf", "SRC", "", "SRC/fonts/a.ttf"},
    {"after limages", {"assets/a/b.png"}, "x/limages/a/b.png", ".", "", "assets/a/b.png"},
    {"current folder before source", {"a.png", "src/a.png"}, "a.png", "SRC", "", "a.png"},
    {"home project folder", {"HOME/tesing project /Zelvo/assets/a.png"}, "a.png", ".", "", "HOME/tesing project /Zelvo/assets/a.png"},
    {"home limages", {"HOME/tesing project /Zelvo/assets/limages/a.png"}, "x/a.png", ".", "", "HOME/tesing project /Zelvo/assets/limages/a.png"},
    {"home SDK folder", {"HOME/Zelvo-SDK-v0.3-Linux/assets/p/a.png"}, "p/a.png", ".", "", "HOME/Zelvo-SDK-v0.3-Linux/assets/p/a.png"},
    {"home SDK limages", {"HOME/Zelvo-SDK-v0.3-Linux/assets/limages/a.png"}, "p/a.png", ".", "", "HOME/Zelvo-SDK-v0.3-Linux/assets/limages/a.png"},
    {"a folder is never found", {"pics/a.png/x"}, "pics/a.png", ".", "", ""},
    {"ends in a separator", {"pics/x"}, "pics/", ".", "", ""},
    {"empty", {"a.png"}, "", ".", "", ""},
    {"only separators", {"a.png"}, "///", ".", "", ""},
    {"missing", {"a.png"}, "b.png", ".", "", ""},
};

// Replaces a placeholder only at the very start of the text: "SRC/pics/a.png" becomes the scratch
// folder's src/pics/a.png, while "src/a.png", "." and "" come back unchanged.
std::string expand(const std::string& text, const ScratchFolder& folder) {
    std::string out = text;
    for (auto [word, value] : {std::pair<std::string, std::string>{"SRC", folder / "src"},
                               {"APP", folder / "app"},
                               {"HOME", folder / "home"}})
        if (out.rfind(word, 0) == 0) out = value + out.substr(word.size());
    return out;
}

TEST(AssetSearch, FindsTheFirstCandidateInOrder) {
    EnvironmentGuard home("HOME");
    for (const SearchCase& c : CASES) {
        ScratchFolder folder;
        // Declared after `folder`, so it is destroyed first: the process goes back to its former
        // folder before the scratch folder object ends.
        CurrentFolder inside(folder.path());
        home.set(folder / "home");
        for (const char* file : c.files) {
            std::string path = expand(file, folder);
            std::filesystem::path parent = std::filesystem::path(path).parent_path();
            // A bare name such as "a.png" has an empty parent path and needs no folder made.
            if (!parent.empty()) std::filesystem::create_directories(parent);
            // The temporary stream closes at the end of this statement, so the file is complete
            // before the search starts.
            std::ofstream(path) << "x";
        }
        std::string found = findExistingAsset(c.reference, expand(c.sourceDir, folder), expand(c.appDir, folder));
        EXPECT_EQ(found, expand(c.expected, folder)) << c.name;
    }
}

TEST(AssetSearch, RowsNeedTheirFoldersAndHome) {
    EnvironmentGuard home("HOME");
    home.unset();
    // With HOME unset, "." as source and "" as installation, only rows relative to the current
    // folder can remain.
    std::vector<std::string> bare = assetCandidates("assets/x/limages/a.png", ".", "");
    EXPECT_EQ(bare.size(), 12u + 2 + 1 + 1);  // fixed rows, assets/A and F, R, L
    EXPECT_EQ(bare.front(), "assets/x/limages/a.png");
    EXPECT_EQ(bare[2], "a.png");

    home.set("/h");
    std::vector<std::string> all = assetCandidates("assets/x/limages/a.png", "s", "i");
    EXPECT_EQ(all.size(), 35u);
    // The twelve fixed rows fill indexes 0 to 11, so the source folder's rows start at 12 and the
    // installation's at 16; a new fixed row shifts both numbers.
    EXPECT_EQ(all[12], "s/assets/x/limages/a.png");
    EXPECT_EQ(all[16], "i/assets/x/limages/a.png");
    EXPECT_EQ(all.back(), "/h/Zelvo-SDK-v0.3-Linux/assets/limages/a.png");

    // Once the leading separators are dropped nothing is left to look for, so even with every
    // folder given there are no candidates.
    EXPECT_TRUE(assetCandidates("//", "s", "i").empty());
}

}  // namespace
