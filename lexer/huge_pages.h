#pragma once

// A source of hundreds of thousands of lines makes a token list and a tree of
// hundreds of megabytes, and touching them page by page costs more than
// lexing and parsing them. Such buffers ask the kernel for 2 MiB pages.

#include <cstddef>

// Asks for huge pages over the whole 2 MiB pages inside [start, start +
// bytes). Smaller buffers, and kernels that refuse, keep ordinary pages.
void preferHugePages(const void* start, std::size_t bytes);

// Below this a buffer is not worth a huge page.
constexpr std::size_t kHugePageWorthy = 8u << 20;
