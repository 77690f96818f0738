#pragma once

// A program run in memory before, and unchanged since, runs again straight
// from its run entry (codegen/object_cache.h): before the compiler's own
// start-up, so that neither the code generator nor its static set-up is paid
// for. Everything such a run shows and does is what the full road shows and
// does for it.

#include <string>
#include <string_view>

#include "codegen/object_cache.h"

// What the run entry of `sourcePath` is keyed on, as the full road sees it.
RunInputs runInputsFor(const std::string& sourcePath, const std::string& appDir, std::string_view sourceText);

// After the front end and the engine ran the program's compile: what its
// imports looked at, and the object, keyed for the next run.
void rememberRun(const RunInputs& inputs, const std::string& object);

// Called before the process's static set-up; uses only the C library and
// what needs no set-up. Runs the program and ends the process when its entry
// is sound and loads; otherwise returns having changed nothing, and the
// compiler starts as usual.
void runFromCacheIfUnchanged(int argc, char** argv);
