#include "driver/cached_run.h"
#include "driver/compile_run.h"
#include "driver/startup.h"

// Ahead of every other static set-up in the process (LLVM's included): an
// unchanged program run before runs from its cache entry and ends the process
// here, never paying for that set-up.
__attribute__((constructor(101))) static void runCachedProgram(int argc, char** argv) {
    runFromCacheIfUnchanged(argc, argv);
}

int main(int argc, char** argv) {
    const std::string appDir = startUp();
    return compileRun(appDir, argumentList(argc, argv));
}
