#pragma once

// A hash for words, eight bytes at a time: every word of a source text is
// looked up at least once, and the standard hash goes byte by byte.

#include <cstdint>
#include <cstring>
#include <string_view>

struct WordHash {
    std::size_t operator()(std::string_view word) const noexcept {
        uint64_t hash = 0x9E3779B97F4A7C15ull ^ word.size();
        std::size_t at = 0;
        for (; at + 8 <= word.size(); at += 8) {
            uint64_t chunk;
            std::memcpy(&chunk, word.data() + at, 8);
            hash = mix(hash ^ chunk);
        }
        uint64_t rest = 0;
        if (at < word.size()) std::memcpy(&rest, word.data() + at, word.size() - at);
        return static_cast<std::size_t>(mix(hash ^ rest));
    }

private:
    static uint64_t mix(uint64_t value) noexcept {
        value *= 0xBF58476D1CE4E5B9ull;
        return value ^ (value >> 31);
    }
};
