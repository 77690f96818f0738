/*
 * Checks how the application directory is chosen and how Emscripten variables enter the process
 * environment. Both fixtures work on real environment variables, so SetUp clears inherited values
 * before a test sets its own. The lookups go by entries on disk, which lets most tests imitate an
 * installation with empty files and folders. One test inspects the real build folder and passes
 * only once that is fully built.
 */
#include <gtest/gtest.h>

#include "driver/installation.h"
#include "driver/platform.h"
#include "scratch_folder.h"

namespace {

using drivertest::EnvironmentGuard;
using drivertest::ScratchFolder;

class AppDirectory : public ::testing::Test {
protected:
    // Three distinct folders, so the returned path tells which source was chosen.
    ScratchFolder exe, home, tamilHome;
    EnvironmentGuard zelvoHome{"ZELVO_HOME"}, tamilName{"ஸெவோ_அகம்"};
    void SetUp() override {
        zelvoHome.unset();
        tamilName.unset();
    }
};

TEST_F(AppDirectory, AnyInstallationEntryBesideTheExecutableWins) {
    home.makeFolder("x");
    zelvoHome.set(home.path());
    for (const char* entry : {"கருவிகள்", "உள்ளடக்கம்", "திரட்டு"}) {
        // A fresh folder for each name proves that one entry alone beats the ZELVO_HOME set above.
        ScratchFolder folder;
        folder.makeFile(entry);  // a file of that name is enough
        EXPECT_EQ(chooseAppDirectory(folder.path()), folder.path()) << entry;
    }
}

TEST_F(AppDirectory, FallsBackOnTheEnvironment) {
    zelvoHome.set(home.path());
    tamilName.set(tamilHome.path());
    EXPECT_EQ(chooseAppDirectory(exe.path()), home.path());

    zelvoHome.unset();
    EXPECT_EQ(chooseAppDirectory(exe.path()), tamilHome.path());

    // A set but missing ZELVO_HOME does not lead to the Tamil name.
    zelvoHome.set(home / "missing");
    // The Tamil name still holds an existing folder here, yet the executable's own folder is the
    // result.
    EXPECT_EQ(chooseAppDirectory(exe.path()), exe.path());
}

TEST_F(AppDirectory, TheBuildFolderIsAnInstallation) {
    EXPECT_EQ(getAppDirectory(), chooseAppDirectory(executableFolder()));
    EXPECT_TRUE(pathExists(std::string(ZELVO_BUILD_DIR) + "/திரட்டு/native_runtime.o"));
    EXPECT_TRUE(pathExists(std::string(ZELVO_BUILD_DIR) + "/கருவிகள்/llvm/bin/clang"));
    EXPECT_TRUE(pathExists(std::string(ZELVO_BUILD_DIR) + "/கருவிகள்/bin/wasm-ld"));
    EXPECT_TRUE(pathExists(std::string(ZELVO_BUILD_DIR) + "/தொகுப்புகள்"));
}

class EmscriptenEnvironment : public ::testing::Test {
protected:
    ScratchFolder app;
    EnvironmentGuard path{"PATH"}, emsdk{"EMSDK"}, python{"EMSDK_PYTHON"}, node{"EMSDK_NODE"}, cache{"EM_CACHE"};
    void SetUp() override {
        for (const EnvironmentGuard* guard : {&emsdk, &python, &node, &cache}) guard->unset();
    }
    // The marker tells an absent variable from one set to an empty string.
    static std::string value(const char* name) { return environmentValue(name).value_or("<unset>"); }
};

TEST_F(EmscriptenEnvironment, NoSdkChangesNothing) {
    path.set("/usr/bin");
    injectEmscriptenEnvironment(app.path());
    EXPECT_EQ(value("PATH"), "/usr/bin");
    EXPECT_EQ(value("EMSDK"), "<unset>");
}

TEST_F(EmscriptenEnvironment, FirstSdkPlaceWinsAndToolsAreFound) {
    app.makeFolder("கருவிகள்/emscripten/cache");
    app.makeFolder("tools/emscripten");
    app.makeFile("கருவிகள்/node/18/bin/node");
    app.makeFolder("கருவிகள்/python/bin/python3");  // a folder of that name is not the tool
    path.set("/usr/bin");
    injectEmscriptenEnvironment(app.path());
    const std::string root = app / "கருவிகள்";
    EXPECT_EQ(value("EMSDK"), root);
    // New elements go in front of the old PATH: the emscripten folder, the SDK root, then the
    // folder holding node.
    EXPECT_EQ(value("PATH"), root + "/emscripten:" + root + ":" + root + "/node/18/bin:/usr/bin");
    EXPECT_EQ(value("EMSDK_NODE"), root + "/node/18/bin/node");
    EXPECT_EQ(value("EMSDK_PYTHON"), "python3");
    EXPECT_EQ(value("EM_CACHE"), root + "/emscripten/cache");
}

// An empty PATH element means the current folder, so an unset PATH must not leave a trailing
// colon.
TEST_F(EmscriptenEnvironment, PathNeverGetsAnEmptyElement) {
    app.makeFolder("emsdk");
    path.unset();
    injectEmscriptenEnvironment(app.path());
    const std::string root = app / "emsdk";
    EXPECT_EQ(value("PATH"), root + ":" + root);
    EXPECT_EQ(value("EMSDK_NODE"), "node");
    EXPECT_EQ(value("EM_CACHE"), "<unset>");
}

}  // namespace
