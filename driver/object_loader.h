#pragma once

// Maps an x86-64 object file that the in-memory engine compiled before into
// this process, without the engine: a cached program then runs without the
// code generator ever starting. It takes only what that engine's objects
// hold (sections, symbols and absolute or relative relocations); an object
// with anything else is declined, and the caller compiles as usual.

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

struct LoadedProgram {
    int (*main)(int, char**) = nullptr;
    // The writable sections: the program's globals, roots of the collector.
    std::vector<std::pair<uint8_t*, uint8_t*>> writable;
    // Unwind tables, zero-terminated; null when the object has none.
    uint8_t* unwindTables = nullptr;
};

// Null for a name nothing defines.
using SymbolResolver = void* (*)(const char* name);

// Nothing of a declined object stays mapped.
std::optional<LoadedProgram> loadProgramObject(std::string_view object, SymbolResolver resolve);
