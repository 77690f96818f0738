#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "driver/program_args.h"

struct NativeRun;

// What tells one saved version of a file from the next.
struct FileStamp {
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;
    bool operator==(const FileStamp&) const = default;
};

// The file's stamp, or nothing while it cannot be examined.
std::optional<FileStamp> stampOf(const std::string& path);

// After a change has been seen: waits until two looks `quiet` apart agree, so
// that a save still being written is not compiled half done. Gives up
// waiting after `patience` and returns what it saw last; nothing when the
// file is missing at the end.
std::optional<FileStamp> waitUntilSettled(const std::string& path, std::chrono::milliseconds quiet,
                                          std::chrono::milliseconds patience);

// Recompiles and reruns the source on every save, forever. Nothing runs until
// the first save.
[[noreturn]] void runWatchLoop(const NativeRun& run, ProgramArgs& programArgs);
