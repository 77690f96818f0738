#include "parser/node_pool.h"

#include <mutex>
#include <new>
#include <vector>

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

namespace {

constexpr std::size_t granule = 16;
constexpr std::size_t sizeClasses = 16;  // nodes up to 256 bytes
constexpr std::size_t blockBytes = 64 * 1024;

struct FreeNode {
    FreeNode* next;
};

// Blocks are never given back: a node freed on one thread may be reused on
// another, and the list keeps every block reachable for leak checkers.
std::mutex blocksMutex;
std::vector<void*>& blocks() {
    static auto* all = new std::vector<void*>;
    return *all;
}

struct ThreadPool {
    FreeNode* freeLists[sizeClasses] = {};
    char* next = nullptr;
    char* end = nullptr;

    void* carve(std::size_t bytes) {
        if (static_cast<std::size_t>(end - next) < bytes) {
            char* block = static_cast<char*>(::operator new(blockBytes));
            {
                std::lock_guard<std::mutex> lock(blocksMutex);
                blocks().push_back(block);
            }
            next = block;
            end = block + blockBytes;
        }
        void* node = next;
        next += bytes;
        return node;
    }
};

thread_local ThreadPool pool;

}  // namespace

namespace node_pool {

void* allocate(std::size_t size) {
    const std::size_t sizeClass = (size + granule - 1) / granule;
    if (!ZELVO_NODE_POOL || sizeClass == 0 || sizeClass > sizeClasses) return ::operator new(size);
    FreeNode*& head = pool.freeLists[sizeClass - 1];
    if (FreeNode* node = head) {
        head = node->next;
        return node;
    }
    return pool.carve(sizeClass * granule);
}

void release(void* node, std::size_t size) noexcept {
    if (!node) return;
    const std::size_t sizeClass = (size + granule - 1) / granule;
    if (!ZELVO_NODE_POOL || sizeClass == 0 || sizeClass > sizeClasses) {
        ::operator delete(node);
        return;
    }
    auto* freed = static_cast<FreeNode*>(node);
    FreeNode*& head = pool.freeLists[sizeClass - 1];
    freed->next = head;
    head = freed;
}

}  // namespace node_pool
