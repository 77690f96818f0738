#pragma once

// What differs between the two machines generated code runs on, chosen once
// by the driver before lowering starts and never changed during it. Every
// rule of the language is the same on both; only these differ.

struct Target {
    const char* name;
    // Width of an address; payloads are 64-bit words on both.
    unsigned pointerBits;
    // Where lists, maps and objects come from: ptr(i64).
    const char* allocator;
    // The page's runtime is linked: widgets and the browser builtins work.
    bool browser;
    // The native runtime is linked: memory from the collector, maps with a
    // hash index, texts grown in place, machine-number versions of functions,
    // and the module optimised by the compiler itself.
    bool nativeRuntime;
};

inline constexpr Target kNativeTarget = {"native", 64, "malloc", false, true};
inline constexpr Target kWebTarget = {"wasm32", 32, "zelvo_malloc", true, false};
