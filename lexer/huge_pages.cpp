/*
 * Advises the kernel to back large buffers with huge pages.
 */
#include "lexer/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

void preferHugePages(const void* start, std::size_t bytes) {
    constexpr std::uintptr_t huge = 2u << 20;
    if (bytes < kHugePageWorthy) return;
    // Rounds inwards: 9 MiB starting at 3 MiB gives 4 to 12 MiB.
    const auto from = (reinterpret_cast<std::uintptr_t>(start) + huge - 1) & ~(huge - 1);
    const auto to = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(huge - 1);
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}
