/*
 * Checks the argument list that links a native program, for an installed clang, a clang on PATH
 * and the g++ fallback. Most tests only compare the list, since argument order and the choice of
 * libraries are what matter. One test compiles, links and runs a real program with the build
 * folder's tools.
 */
#include <gtest/gtest.h>

#include "driver/linker_command.h"
#include "driver/platform.h"
#include "scratch_folder.h"

namespace {

using drivertest::EnvironmentGuard;
using drivertest::ScratchFolder;
using Args = std::vector<std::string>;

// With both clangs present the one under tools is taken. The output path with a space stays a
// single argument.
TEST(LinkerCommand, InstalledClangWithLldAndTheNativeRuntime) {
    ScratchFolder app;
    app.makeFile("கருவிகள்/llvm/bin/clang");
    app.makeFile("tools/llvm/bin/clang");
    app.makeFile("திரட்டு/native_runtime.o");
    EXPECT_EQ(getNativeLinkerCommand("w/p.obj", "out dir/prog", app.path()),
              (Args{app / "tools/llvm/bin/clang", "w/p.obj", app / "திரட்டு/native_runtime.o", "-lgc", "-o",
                    "out dir/prog", "-fuse-ld=lld", "-lm"}));
    // Once the archive exists, its path replaces -lgc at the same position.
    app.makeFile("திரட்டு/libgc.a");
    EXPECT_EQ(getNativeLinkerCommand("w/p.obj", "prog", app.path()),
              (Args{app / "tools/llvm/bin/clang", "w/p.obj", app / "திரட்டு/native_runtime.o",
                    app / "திரட்டு/libgc.a", "-o", "prog", "-fuse-ld=lld", "-lm"}));
}

// The build folder's own tools link a program that needs the native runtime.
TEST(LinkerCommand, LinksWithTheInstallationsToolsAndRuntime) {
    // The C library on Linux has no Sleep, so the link succeeds only if the native runtime
    // supplies it. Exit status 7 shows that main ran to its end.
    ScratchFolder folder;
    folder.makeFile("uses_sleep.c", "void Sleep(long long ms);\nint main(void) { Sleep(1); return 7; }\n");
    const std::string appDir = ZELVO_BUILD_DIR;
    ASSERT_EQ(run_command({appDir + "/கருவிகள்/llvm/bin/clang", "-c", "-fPIC", folder / "uses_sleep.c", "-o",
                           folder / "uses_sleep.obj"}),
              0);
    const Args command = getNativeLinkerCommand(folder / "uses_sleep.obj", folder / "uses_sleep", appDir);
    EXPECT_EQ(command.front(), appDir + "/கருவிகள்/llvm/bin/clang");
    ASSERT_EQ(run_command(command), 0);
    EXPECT_EQ(run_command({folder / "uses_sleep"}), 7);
}

TEST(LinkerCommand, FallsBackOnClangFromPathThenStaticGpp) {
    ScratchFolder app, bin;
    EnvironmentGuard path("PATH");
    bin.makeFile("clang", "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(bin / "clang", std::filesystem::perms::owner_all);
    // Replaces PATH entirely, so a clang installed on the machine cannot affect the result.
    path.set(bin.path());
    EXPECT_EQ(getNativeLinkerCommand("p.obj", "prog", app.path()),
              (Args{"clang", "-fuse-ld=lld", "p.obj", "-lgc", "-o", "prog", "-lm"}));

    ScratchFolder empty;
    path.set(empty.path());
    EXPECT_EQ(getNativeLinkerCommand("p.obj", "prog", app.path()),
              (Args{"g++", "p.obj", "-lgc", "-o", "prog", "-static", "-lm"}));
}

}  // namespace
