#include "parser/node_pool.h"

#include <mutex>
#include <vector>

#include "lexer/huge_pages.h"

namespace {

// Small trees take small blocks; past the first few megabytes a block is
// large enough for huge pages.
constexpr std::size_t smallBlockBytes = 64 * 1024;
constexpr std::size_t largeBlockBytes = kHugePageWorthy;
constexpr std::size_t smallBlocks = 64;
constexpr std::size_t hugePageBytes = 2u << 20;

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
        std::size_t blockBytes = smallBlockBytes;
        char* block;
        {
            std::lock_guard<std::mutex> lock(blocksMutex);
            if (blocks().size() >= smallBlocks) blockBytes = largeBlockBytes;
            block = static_cast<char*>(blockBytes == smallBlockBytes
                                           ? ::operator new(blockBytes)
                                           : ::operator new(blockBytes, std::align_val_t(hugePageBytes)));
            blocks().push_back(block);
        }
        preferHugePages(block, blockBytes);
        own.next = block;
        own.end = block + blockBytes;
    }
    void* node = own.next;
    own.next += bytes;
    return node;
}

}  // namespace node_pool
