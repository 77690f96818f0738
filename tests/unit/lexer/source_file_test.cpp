/*
 * Writes files with exact bytes into a fresh temporary folder for each test and checks what
 * readSourceFile returns: the text with CR LF joined, or nullopt when the path cannot be opened as
 * a file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lexer/source_file.h"

namespace {

namespace fs = std::filesystem;

class SourceFileTest : public ::testing::Test {
protected:
    fs::path folder;

    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("zelvo-source-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that ended before TearDown may have left.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string write(const std::string& name, const std::string& bytes) {
        const fs::path path = folder / name;
        // Binary mode keeps CR and LF as given on every platform. The temporary stream closes at
        // the end of this statement, so the bytes are written before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
};

// CR LF becomes LF; a lone CR and every other byte, NUL included, stay.
TEST_F(SourceFileTest, JoinsCrLfOnly) {
    // The length is explicit because the text would otherwise end at the NUL. Of "\r\r\n" only the
    // CR next to the LF goes, so 12 bytes become 10.
    const std::string path = write("முதன்மை.src", std::string("a\r\nb\rc\r\r\n\0d\r", 12));
    EXPECT_EQ(readSourceFile(path), std::string("a\nb\rc\r\n\0d\r", 10));
}

TEST_F(SourceFileTest, EmptyFileIsEmptyText) { EXPECT_EQ(readSourceFile(write("empty.src", "")), ""); }

TEST_F(SourceFileTest, MissingFileAndFolderCannotBeOpened) {
    EXPECT_EQ(readSourceFile((folder / "absent.src").string()), std::nullopt);
    fs::create_directory(folder / "dir.src");
    EXPECT_EQ(readSourceFile((folder / "dir.src").string()), std::nullopt);
}

}  // namespace
