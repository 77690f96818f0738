// The collector behind generated code: a request it cannot meet ends the
// program with a message after the output so far, never a null pointer.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>

#include "codegen_fixture.h"
#include "runtime/native/collector.h"

namespace {

using cg::inChild;
using cg::RunResult;

constexpr const char* kOutOfMemory = "🚨 நினைவகம் போதவில்லை (Out of Memory)!\n";
constexpr int64_t kImpossible = int64_t{1} << 60;

TEST(Collector, UnmetRequestsEndTheProgramWithAMessage) {
    const std::function<void()> requests[] = {
        [] { zelvo_alloc(kImpossible); },
        [] { zelvo_alloc_text(kImpossible); },
        [] { zelvo_alloc(-8); },
        [] { zelvo_realloc(zelvo_alloc(16), kImpossible); },
    };
    for (const auto& request : requests) {
        RunResult result = inChild([&] {
            std::printf("வரை");
            request();
            return 0;
        });
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, std::string("வரை") + kOutOfMemory);
    }
}

TEST(Collector, BlocksAreClearedAndKeepTheirContentWhenGrown) {
    auto* words = static_cast<int64_t*>(zelvo_alloc(64));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(words[i], 0);
    auto* text = static_cast<char*>(zelvo_alloc_text(4));
    std::strcpy(text, "abc");
    text = static_cast<char*>(zelvo_realloc(text, 1 << 20));
    EXPECT_STREQ(text, "abc");
    EXPECT_NE(zelvo_realloc(text, 0), nullptr);
    // Memory from the C library goes back to it.
    zelvo_free(std::malloc(8));
    zelvo_free(nullptr);
}

}  // namespace
