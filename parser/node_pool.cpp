#include "parser/node_pool.h"

#include <mutex>
#include <vector>

namespace {

constexpr std::size_t blockBytes = 64 * 1024;

// Blocks are never given back: a node freed on one thread may be reused on
// another, and the list keeps every block reachable for leak checkers.
std::mutex blocksMutex;
std::vector<void*>& blocks() {
    static auto* all = new std::vector<void*>;
    return *all;
}

}  // namespace

namespace node_pool {

void* carve(std::size_t bytes) {
    ThreadLists& own = lists;
    if (static_cast<std::size_t>(own.end - own.next) < bytes) {
        char* block = static_cast<char*>(::operator new(blockBytes));
        {
            std::lock_guard<std::mutex> lock(blocksMutex);
            blocks().push_back(block);
        }
        own.next = block;
        own.end = block + blockBytes;
    }
    void* node = own.next;
    own.next += bytes;
    return node;
}

}  // namespace node_pool
