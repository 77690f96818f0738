#pragma once

// Syntax-tree nodes are many and small, made in bursts while a file is
// parsed and freed together with their tree. They come from free lists of a
// few sizes over large blocks rather than from one heap allocation each.

#include <cstddef>

namespace node_pool {

void* allocate(std::size_t size);
void release(void* node, std::size_t size) noexcept;

}  // namespace node_pool
