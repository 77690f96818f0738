#pragma once

// What every fuzz target shares: a coded error report becomes an ordinary
// outcome (it throws instead of ending the process), its text is kept out of
// the fuzzer's own output, and imports find no packages folder.

#include <iostream>
#include <sstream>
#include <string>

#include "diagnostics/process_exit.h"
#include "parser/packages_folder.h"

namespace fuzzing {

struct ReportEnded {};

inline void throwOnEnd(int) { throw ReportEnded{}; }

struct QuietReports {
    std::ostringstream sink;
    QuietReports() {
        std::cout.rdbuf(sink.rdbuf());
        diagnostics::setProcessEnder(throwOnEnd);
        packagesFolder = "/nonexistent-zelvo-packages/";
    }
};

// The harness for this process, emptied for each input.
inline QuietReports& quietReports() {
    static QuietReports quiet;
    quiet.sink.str("");
    return quiet;
}

}  // namespace fuzzing
