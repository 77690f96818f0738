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
#include <string>

#include <llvm/ExecutionEngine/ObjectCache.h>
#include <llvm/IR/Module.h>

class CompiledProgramCache : public llvm::ObjectCache {
public:
    // `module` is read once, for the key, before anything optimises it.
    explicit CompiledProgramCache(const llvm::Module& module);

    // True when an entry for this module was found and is sound.
    bool found() const { return stored != nullptr; }

    void notifyObjectCompiled(const llvm::Module* module, llvm::MemoryBufferRef object) override;
    std::unique_ptr<llvm::MemoryBuffer> getObject(const llvm::Module* module) override;

private:
    std::array<uint8_t, 32> key{};  // SHA-256 of the module, the compiler and the host
    std::string path;                // empty: no usable cache folder
    std::unique_ptr<llvm::MemoryBuffer> stored;
};
