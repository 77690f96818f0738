#pragma once

// The functions of the native runtime (runtime/native/*.c) that generated
// code calls by name: linked into every executable, and made known here to
// in-memory runs, which resolve names against the driver's own process.
void registerNativeRuntimeSymbols();

// The address of one of those functions by name; null for any other name.
void* nativeRuntimeAddress(const char* name);
