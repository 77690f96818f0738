#pragma once

// Syntax-tree nodes are many and small, made in bursts while a file is
// parsed and freed together with their tree. They come from free lists of a
// few sizes over large blocks rather than from one heap allocation each.

#include <cstddef>
#include <new>

// Under the address sanitizer every node keeps its own allocation, so that
// a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define ZELVO_NODE_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELVO_NODE_POOL 0
#endif
#endif
#ifndef ZELVO_NODE_POOL
#define ZELVO_NODE_POOL 1
#endif

namespace node_pool {

// Nodes hold pointers, ints and texts, none aligned past 8 bytes: an
// 8-byte granule wastes nothing on a node of 72 or 104 bytes.
constexpr std::size_t granule = 8;
constexpr std::size_t sizeClasses = 32;  // nodes up to 256 bytes

struct FreeNode {
    FreeNode* next;
};

// One thread's free lists; constant-initialised, so reaching it costs no
// initialisation check.
struct ThreadLists {
    FreeNode* heads[sizeClasses];
    char* next;
    char* end;
};
inline thread_local ThreadLists lists{};

// Takes `bytes` from the thread's current block, opening a new one when it
// is used up.
void* carve(std::size_t bytes);

inline void* allocate(std::size_t size) {
    const std::size_t sizeClass = (size + granule - 1) / granule;
    if (!ZELVO_NODE_POOL || sizeClass == 0 || sizeClass > sizeClasses) return ::operator new(size);
    FreeNode*& head = lists.heads[sizeClass - 1];
    if (FreeNode* node = head) {
        head = node->next;
        return node;
    }
    return carve(sizeClass * granule);
}

inline void release(void* node, std::size_t size) noexcept {
    if (!node) return;
    const std::size_t sizeClass = (size + granule - 1) / granule;
    if (!ZELVO_NODE_POOL || sizeClass == 0 || sizeClass > sizeClasses) {
        ::operator delete(node);
        return;
    }
    auto* freed = static_cast<FreeNode*>(node);
    FreeNode*& head = lists.heads[sizeClass - 1];
    freed->next = head;
    head = freed;
}

}  // namespace node_pool
