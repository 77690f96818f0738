// Imports: files read from beside the importing file, the current folder or
// the packages folder, each file taken once however it is named, imported
// statements and declarations first.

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
    EXPECT_EQ(parsed.parser->importedFiles.count(fs::canonical(work() / "நூல்.ஸெல்வோ").string()), 1u);
}

// The key is the file's real path: a name with "./", a path through another
// folder and a symbolic link all name the one file.
TEST_F(Imports, RealPathsAreKeys) {
    write(work() / "நூல்.ஸெல்வோ", "அச்சிடு 1\n");
    fs::create_directories(work() / "அடைவு");
    fs::create_symlink(work() / "நூல்.ஸெல்வோ", work() / "இணைப்பு.ஸெல்வோ");
    EXPECT_EQ(dumpSource("நூஇறக்கி \"./நூல்\"\nநூஇறக்கி \"நூல்\"\nநூஇறக்கி \"அடைவு/../நூல்\"\n"
                         "நூஇறக்கி \"இணைப்பு\"\n"),
              "(print 1)");
}

// A file is looked for beside the file that imports it before the current
// folder, at every level of the chain.
TEST_F(Imports, BesideTheImportingFileFirst) {
    write(work() / "நூல்.ஸெல்வோ", "அச்சிடு \"இங்கே\"\n");
    write(work() / "திட்டம்" / "நூல்.ஸெல்வோ", "நூஇறக்கி \"உள்/துணை\"\nஅச்சிடு \"அருகே\"\n");
    write(work() / "திட்டம்" / "உள்" / "துணை.ஸெல்வோ", "நூஇறக்கி \"அடுத்தது\"\n");
    write(work() / "திட்டம்" / "உள்" / "அடுத்தது.ஸெல்வோ", "அச்சிடு \"உள்ளே\"\n");
    write(work() / "திட்டம்" / "முதன்மை.ஸெல்வோ", "");
    Parsed parsed = parseSource("நூஇறக்கி \"நூல்\"\n", "திட்டம்/முதன்மை.ஸெல்வோ");
    EXPECT_EQ(dump(parsed.program), "(print \"உள்ளே\") | (print \"அருகே\")");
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

// The compiled file counts as taken: imported back, or by itself, it is not
// read again.
TEST_F(Imports, CompiledFileIsNotTakenAgain) {
    const std::string main = "நூஇறக்கி \"நூல்\"\nநூஇறக்கி \"முதன்மை\"\nஅச்சிடு \"முதன்மை\"\n";
    write(work() / "முதன்மை.ஸெல்வோ", main);
    write(work() / "நூல்.ஸெல்வோ", "நூஇறக்கி \"முதன்மை\"\nஅச்சிடு \"நூல்\"\n");
    EXPECT_EQ(dump(parseSource(main, "முதன்மை.ஸெல்வோ").program), "(print \"நூல்\") | (print \"முதன்மை\")");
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
}

// An error in an imported file names that file and quotes its line, at every
// depth; the importing file's lines keep their own numbers after it.
TEST_F(Imports, ErrorsNameTheImportedFileAndQuoteIt) {
    write(work() / "இடை.ஸெல்வோ", "அச்சிடு 1\nநூஇறக்கி \"பிழையானது\"\n");
    write(work() / "பிழையானது.ஸெல்வோ", "அச்சிடு 1\nஅச்சிடு 2\nஅ 5\n");
    write(work() / "சரியானது.ஸெல்வோ", "அச்சிடு 1\n");
    for (const char* source : {"நூஇறக்கி \"பிழையானது\"", "\n\nநூஇறக்கி \"இடை\"\n"}) {
        testsupport::Report report = failureOf(source);
        EXPECT_EQ(report.code, "ஸெவோ-208");
        EXPECT_EQ(report.line, 3);
        EXPECT_NE(report.text.find("பிழையானது.ஸெல்வோ"), std::string::npos) << report.text;
        EXPECT_NE(report.text.find("03 |  அ 5\n"), std::string::npos) << report.text;
    }
    testsupport::Report own = failureOf("நூஇறக்கி \"சரியானது\"\nஅ 5\n");
    EXPECT_EQ(own.line, 2);
    EXPECT_NE(own.text.find("சோதனை.ஸெல்வோ"), std::string::npos) << own.text;
    EXPECT_NE(own.text.find("02 |  அ 5\n"), std::string::npos) << own.text;
}

// Each import nests one parse in another: a chain too long for the stack
// ends with the stack-overflow report at the import that goes too deep.
TEST_F(Imports, ChainTooDeepIsReported) {
    constexpr int files = 400;
    for (int i = 0; i < files; ++i)
        write(work() / ("க" + std::to_string(i) + ".ஸெல்வோ"),
              i + 1 < files ? "நூஇறக்கி \"க" + std::to_string(i + 1) + "\"\n" : "அச்சிடு 1\n");
    testsupport::Report report = failureOf("நூஇறக்கி \"க0\"\n");
    EXPECT_EQ(report.code, "ஸெவோ-381");
    EXPECT_EQ(report.line, 1);
    EXPECT_NE(report.text.find(".ஸெல்வோ"), std::string::npos);
}

}  // namespace
