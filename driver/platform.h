#pragma once

// The operating-system layer of the driver. Everything that differs between
// the system the design was written for and Linux lives behind these names,
// so that the rest of the driver does not know the OS.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Shown on the version screen.
inline constexpr const char* kPlatformName = "Linux";
// Separates the folders of PATH.
inline constexpr char kPathListSeparator = ':';

// UTF-8 console and C library, the environment's locale for the streams, and
// "." as the decimal point whatever that locale says.
void setUpConsoleAndLocale();

// The folder that holds the running executable; empty when it cannot be found.
std::string executableFolder();

// A path as handed to an external tool. Linux has no short names, and tools
// take their arguments as a vector, so the path is returned unchanged.
std::string getSafeMinGWPath(const std::string& path);

enum class ToolOutput { Shown, Discarded };

// Runs a tool from an argument vector (searched on PATH when it has no "/"),
// never through a shell, and waits for it. Returns its exit status, 128 + the
// signal when it was killed, 127 when it could not be started.
int run_command(const std::vector<std::string>& arguments, ToolOutput output = ToolOutput::Shown);

// True when the path names an entry of any kind; false also when its status
// cannot be read.
bool pathExists(const std::string& path);

// Creates a new empty file in `folder` named `stem`, a unique part and
// `extension`, exclusively: two runs in one folder never share it. Its path,
// or nothing when it cannot be made.
std::optional<std::string> createUniqueFile(const std::string& folder, const std::string& stem,
                                            const std::string& extension);

std::optional<std::string> environmentValue(const std::string& name);
void setEnvironmentValue(const std::string& name, const std::string& value);

// Ends the process by `signal`'s default action, so that whoever waits sees
// how it ended; async-signal-safe (the native runtime's, linked in).
extern "C" [[noreturn]] void zelvo_end_by_signal(int signal);

// Sleeps the whole time even when a signal interrupts it.
void sleepMilliseconds(int milliseconds);
