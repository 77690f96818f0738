// The file write and append builtins when the text does not fit: the
// program learns it (-1) and the file keeps what it held, never cut short.
// A file-size limit stands in for a full disk; the program inherits it.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>

#include "driver_process.h"
#include "scratch_folder.h"

namespace {

using drivertest::DriverProcess;
using drivertest::ScratchFolder;

// Starts the driver with a 64 KiB file-size limit; writing past it fails
// with EFBIG instead of raising SIGXFSZ, which stays ignored across exec.
std::unique_ptr<DriverProcess> startLimited(const std::string& folder, const std::vector<std::string>& arguments) {
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    limited.rlim_cur = 64 * 1024;
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &limited);
    auto driver = std::make_unique<DriverProcess>(folder, arguments);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    return driver;
}

const char* const kProgram =
    "உரை = \"0123456789\"\n"
    "எண் = 0\n"
    "சுற்று எண் சிறிது 14:\n"
    "    உரை = உரை கூட்டு உரை\n"
    "    எண் = எண் கூட்டு 1\n"
    "அச்சிடு(கோப்பு_எழுது(\"பழையது.txt\", உரை))\n"
    "அச்சிடு(கோப்பு_சேர்(\"சேர்ப்பு.txt\", உரை))\n"
    "அச்சிடு(கோப்பு_எழுது(\"புதியது.txt\", உரை), \" \", கோப்பு_உள்ளதா(\"புதியது.txt\"))\n"
    "அச்சிடு(கோப்பு_எழுது(\"சிறியது.txt\", \"சரி\"))\n";

TEST(FileWriteLimit, TextThatDoesNotFitLeavesTheFileAsItWas) {
    ScratchFolder scratch;
    scratch.makeFile("work/prog.ஸெல்வோ", kProgram);
    scratch.makeFile("work/பழையது.txt", "பழைய உள்ளடக்கம்");
    scratch.makeFile("work/சேர்ப்பு.txt", "தொடக்கம்");
    auto driver = startLimited(scratch / "work", {"prog.ஸெல்வோ"});
    ASSERT_EQ(driver->wait(), 0) << driver->out() << driver->err();
    EXPECT_NE(driver->out().find("-1\n-1\n-1 பொய்\n0\n"), std::string::npos) << driver->out();
    EXPECT_EQ(drivertest::readWhole(scratch / "work/பழையது.txt"), "பழைய உள்ளடக்கம்");
    EXPECT_EQ(drivertest::readWhole(scratch / "work/சேர்ப்பு.txt"), "தொடக்கம்");
    EXPECT_EQ(drivertest::readWhole(scratch / "work/சிறியது.txt"), "சரி");
}

}  // namespace
