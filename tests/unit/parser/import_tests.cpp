// Imports: files read from the current folder or the packages folder, each
// name taken once, imported statements and declarations first.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "parse_support_cases.h"
#include "parser/packages_folder.h"

namespace fs = std::filesystem;

namespace {

// Runs each test in a fresh folder, with a packages folder beside it.
class Imports : public ::testing::Test {
protected:
    void SetUp() override {
        saved = fs::current_path();
        savedPackages = packagesFolder;
        root = fs::temp_directory_path() / ("zelvo-imports-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "work");
        fs::create_directories(root / "packages");
        fs::current_path(root / "work");
        packagesFolder = (root / "packages").string() + "/";
    }
    void TearDown() override {
        fs::current_path(saved);
        packagesFolder = savedPackages;
        fs::remove_all(root);
    }
    void write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    fs::path work() const { return root / "work"; }
    fs::path packages() const { return root / "packages"; }

    fs::path saved;
    fs::path root;
    std::string savedPackages;
};

TEST_F(Imports, CurrentFolderFileComesFirstAndIsReadOnce) {
    write(work() / "நூல்.ஸெல்வோ", "செயல் உதவி(அ):\n    விடு\nஅச்சிடு 1\n");
    Parsed parsed = parseSource("நூஇறக்கி \"நூல்\"\nஅச்சிடு 2\nநூஇறக்கி \"நூல்.ஸெல்வோ\"\n");
    EXPECT_EQ(dump(parsed.program), "(fn உதவி (அ) (block (pass))) | (print 1) | (print 2)");
    EXPECT_EQ(parsed.parser->functionParams.at("உதவி").size(), 1u);
    EXPECT_EQ(parsed.parser->importedFiles, (std::set<std::string>{"நூல்.ஸெல்வோ"}));
}

// The key is the name as written, not the resolved path.
TEST_F(Imports, NamesAreKeysNotPaths) {
    write(work() / "நூல்.ஸெல்வோ", "அச்சிடு 1\n");
    EXPECT_EQ(dumpSource("நூஇறக்கி \"./நூல்\"\nநூஇறக்கி \"நூல்\"\n"), "(print 1) | (print 1)");
}

TEST_F(Imports, PackagesFolderIsSearchedSecond) {
    write(packages() / "பொதி.ஸெல்வோ", "அச்சிடு \"பொதி\"\n");
    write(packages() / "இரண்டும்.zelvo", "அச்சிடு \"தொகுப்பு\"\n");
    write(work() / "இரண்டும்.zelvo", "அச்சிடு \"இங்கே\"\n");
    EXPECT_EQ(dumpSource("நூஇறக்கி \"பொதி\"\nநூஇறக்கி \"இரண்டும்.zelvo\"\n"), "(print \"பொதி\") | (print \"இங்கே\")");
}

// The web package: the project's own copy, then the packages folder's
// வலைதளம் folder, then the packages folder nested once more.
TEST_F(Imports, WebPackageIsLookedForWithoutDoubledFolder) {
    const std::string entry = "வலைதளம்/வலைதளம்.ஸெல்வோ";
    write(packages() / "தொகுப்புகள்" / entry, "அச்சிடு \"இரட்டை\"\n");
    EXPECT_EQ(dumpSource("நூஇறக்கி \"வலைதளம்\"\n"), "(print \"இரட்டை\")");
    write(packages() / entry, "அச்சிடு \"தொகுப்பு\"\n");
    EXPECT_EQ(dumpSource("நூஇறக்கி \"வலைதளம்\"\n"), "(print \"தொகுப்பு\")");
    write(work() / "தொகுப்புகள்" / entry, "அச்சிடு \"இங்கே\"\n");
    EXPECT_EQ(dumpSource("நூஇறக்கி \"வலைதளம்\"\n"), "(print \"இங்கே\")");
}

TEST_F(Imports, CircularPairIsReadOnceInDepthFirstOrder) {
    write(work() / "அ.ஸெல்வோ", "நூஇறக்கி \"ஆ\"\nஅச்சிடு \"அ\"\n");
    write(work() / "ஆ.ஸெல்வோ", "நூஇறக்கி \"அ\"\nநூஇறக்கி \"இ\"\nஅச்சிடு \"ஆ\"\n");
    write(work() / "இ.ஸெல்வோ", "அச்சிடு \"இ\"\n");
    EXPECT_EQ(dumpSource("நூஇறக்கி \"அ\"\nநூஇறக்கி \"இ\"\nஅச்சிடு \"முதன்மை\"\n"),
              "(print \"இ\") | (print \"ஆ\") | (print \"அ\") | (print \"முதன்மை\")");
}

TEST_F(Imports, CompiledFileImportedBackAppearsTwice) {
    const std::string main = "நூஇறக்கி \"நூல்\"\nஅச்சிடு \"முதன்மை\"\n";
    write(work() / "முதன்மை.ஸெல்வோ", main);
    write(work() / "நூல்.ஸெல்வோ", "நூஇறக்கி \"முதன்மை\"\n");
    EXPECT_EQ(dumpSource(main), "(print \"முதன்மை\") | (print \"முதன்மை\")");
}

TEST_F(Imports, ImporterKeepsItsOwnDeclarationsAndGainsTheOthers) {
    write(work() / "நூல்.ஸெல்வோ",
          "செயல் உதவி(அ):\n    விடு\nவகை நி:\n    சிவப்பு\n    பச்சை\nகட்டமைப்பு அடி:\n    ம = 1\n"
          "வடிவமைப்பு வ:\n    செயல் க(தான்)\n");
    Parsed parsed = parseSource(
        "செயல் உதவி():\n    விடு\nநூஇறக்கி \"நூல்\"\nஅ = நி.பச்சை\nகட்டமைப்பு மேல்(அடி):\n    ந = 2\n");
    EXPECT_EQ(parsed.parser->functionParams.at("உதவி").size(), 0u);
    EXPECT_EQ(parsed.parser->structDefinitions.at("அடி")->fields.at(0)->name, "ம");
    EXPECT_EQ(parsed.parser->abstractStructDefinitions.count("வ"), 1u);
    EXPECT_EQ(dump(parsed.program),
              "(fn உதவி (அ) (block (pass))) | (struct அடி (var ம 1)) | (abstract வ க(தான்)) | "
              "(fn உதவி () (block (pass))) | (= அ 1) | (struct மேல் : அடி (var ந 2))");
}

// Source files go through the shared reader: line ends are normalised and a
// folder of the same name is no file.
TEST_F(Imports, SharedReaderNormalisesAndRejectsFolders) {
    write(work() / "சாளரம்.ஸெல்வோ", "எனில் அ:\r\n    அச்சிடு 1\r\n");
    fs::create_directories(work() / "அடைவு.ஸெல்வோ");
    write(packages() / "அடைவு.ஸெல்வோ", "அச்சிடு 2\n");
    write(work() / "வெறுமை.ஸெல்வோ", "");
    EXPECT_EQ(dumpSource("நூஇறக்கி \"சாளரம்\"\nநூஇறக்கி \"அடைவு\"\nநூஇறக்கி \"வெறுமை\"\n"),
              "(if அ (block (print 1))) | (print 2)");
}

TEST_F(Imports, Errors) {
    write(work() / "பிழையானது.ஸெல்வோ", "அச்சிடு 1\nஅ 5\n");
    fs::create_directories(work() / "அடைவு.ஸெல்வோ");
    expectErrors({
        {"நூஇறக்கி 5", "ஸெவோ-281", 1},
        {"\nநூஇறக்கி\n\"அ\"", "ஸெவோ-281", 2},
        {"\nநூஇறக்கி \"இல்லாதது\"", "ஸெவோ-281", 2},
        {"நூஇறக்கி \"அடைவு\"", "ஸெவோ-281", 1},
        {"\n\n\nநூஇறக்கி \"பிழையானது\"", "ஸெவோ-208", 2},
    });
    testsupport::Report report = failureOf("நூஇறக்கி \"பிழையானது\"");
    EXPECT_NE(report.text.find("(சோர்ஸ் கோடு கிடைக்கவில்லை)"), std::string::npos);
    EXPECT_EQ(report.text.find("சோதனை.ஸெல்வோ"), std::string::npos);
}

}  // namespace
