/*
 * Runs a replaceable ender before std::exit, which is still reached when the ender is null or
 * returns.
 */
#include "diagnostics/process_exit.h"

#include <cstdlib>

namespace diagnostics {
namespace {
ProcessEnder g_processEnder = nullptr;
}

void endProcess(int status) {
    if (g_processEnder) g_processEnder(status);
    std::exit(status);
}

ProcessEnder setProcessEnder(ProcessEnder ender) {
    ProcessEnder previous = g_processEnder;
    g_processEnder = ender;
    return previous;
}

}  // namespace diagnostics
