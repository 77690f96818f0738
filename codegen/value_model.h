#pragma once

// Facts of the run-time value model shared by several lowering files: the
// tags that open list and map blocks and the window of words that may be
// addresses.

#include <cstdint>

namespace valuemodel {

// "~LIST_ZV" and "~MAPS_ZV", first character in the most significant byte.
inline constexpr uint64_t kListTag = 0x7E4C4953545F5A56ULL;
inline constexpr uint64_t kMapTag = 0x7E4D4150535F5A56ULL;

// Words strictly between these bounds may be addresses; the rest are integers.
inline constexpr uint64_t kNativeWindowLow = 0x400000ULL;
inline constexpr uint64_t kNativeWindowHigh = 0x800000000000ULL;
inline constexpr uint64_t kWebWindowLow = 0x400ULL;
inline constexpr uint64_t kWebWindowHigh = 0x80000000ULL;

// Free element words of the program's argument list beyond its arguments.
inline constexpr int64_t kArgumentListRoom = 1024;

// The readability probe's pipe (two descriptors) and its state word.
inline constexpr const char* kProbePipeName = "__tamil_probe_pipe";
inline constexpr const char* kProbeStateName = "__tamil_probe_state";

}  // namespace valuemodel
