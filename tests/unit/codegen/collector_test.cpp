// The collector behind generated code: a request it cannot meet ends the
// program with a message after the output so far, never a null pointer.

#include <gtest/gtest.h>
#include <gc/gc.h>
#include <sys/mman.h>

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

// Code run in memory names its data as roots before the program runs, and
// the collector starts only at the first allocation. A range named and
// forgotten again before then (an engine gone in watch mode) must never be
// scanned; one still named must keep what it points to alive.
TEST(Collector, RootsNamedBeforeTheStartCountFromTheStartOn) {
    RunResult result = inChild([] {
        if (GC_is_init_called()) return 2;
        const size_t page = 4096;
        auto* kept = static_cast<int64_t**>(
            mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        void* gone = mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        zelvo_collector_add_roots(kept, reinterpret_cast<char*>(kept) + page);
        zelvo_collector_add_roots(gone, static_cast<char*>(gone) + page);
        zelvo_collector_remove_roots(gone, static_cast<char*>(gone) + page);
        munmap(gone, page);
        if (GC_is_init_called()) return 3;
        auto* block = static_cast<int64_t*>(zelvo_alloc(64));
        for (int i = 0; i < 8; ++i) block[i] = 1000 + i;
        kept[0] = block;
        block = nullptr;
        GC_gcollect();
        for (int i = 0; i < 10000; ++i) zelvo_alloc(64);
        for (int i = 0; i < 8; ++i)
            if (kept[0][i] != 1000 + i) return 4;
        return 0;
    });
    if (result.status == 2) GTEST_SKIP() << "the collector ran before the test";
    EXPECT_EQ(result.status, 0) << result.err;
}

}  // namespace
