#pragma once

// Machine code of programs run in memory, kept between runs: a program run
// again unchanged skips optimisation and code generation. The key is a hash
// of the module as lowered, of this compiler's own executable and of the
// host processor; the entry holds the key, the object file and a hash of
// both, checked on every read, so that an entry is used for its own key only. Entries live in the user's cache folder
// ($XDG_CACHE_HOME or ~/.cache, then "ஸெவோ"), used only when that folder
// belongs to the user and no one else may write to it. Any failure just
// means compiling as before.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <llvm/ExecutionEngine/ObjectCache.h>
#include <llvm/IR/Module.h>

class CompiledProgramCache : public llvm::ObjectCache {
public:
    // `module` is read once, for the key, before anything optimises it.
    explicit CompiledProgramCache(const llvm::Module& module);

    // True when an entry for this module was found and is sound.
    bool found() const { return stored != nullptr; }

    // The program's object once the engine has it (from the entry or just
    // compiled); empty before.
    const std::string& object() const { return objectBytes; }

    void notifyObjectCompiled(const llvm::Module* module, llvm::MemoryBufferRef object) override;
    std::unique_ptr<llvm::MemoryBuffer> getObject(const llvm::Module* module) override;

private:
    std::array<uint8_t, 32> key{};  // BLAKE3 of the module, the compiler and the host
    std::string path;                // empty: no usable cache folder
    std::unique_ptr<llvm::MemoryBuffer> stored;
    std::string objectBytes;
};

// Run entries let an unchanged program run in memory again without being
// parsed: they are found by a key of everything the compile read before
// parsing (see RunInputs) and hold every path its imports looked at, with
// a hash of what each held, and the object. An entry is used only when every
// such path still holds the same, and is read with plain system calls, so
// that a cached run may start before the rest of the compiler has.
using CacheKey = std::array<uint8_t, 32>;

struct RunInputs {
    std::string workingFolder;
    std::string appDir;
    std::string sourcePath;  // as given
    std::string sourceRealPath;
    std::string_view sourceText;
};

struct LookedPath {
    std::string path;
    bool found = false;
    std::string realPath;
    CacheKey textHash{};  // of the text read, when found
};

struct RunEntry {
    std::vector<LookedPath> looked;
    std::string object;
};

// Also covers this compiler's executable and the host processor.
CacheKey runEntryKey(const RunInputs& inputs);
CacheKey textHash(std::string_view text);
void storeRunEntry(const CacheKey& key, const RunEntry& entry);
std::optional<RunEntry> loadRunEntry(const CacheKey& key);
