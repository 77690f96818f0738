#pragma once

#include <string>
#include <vector>

#include "driver/front_end.h"
#include "driver/program_args.h"

// What every compilation of one native run shares.
struct NativeRun {
    std::string sourcePath;
    std::string outputName;
    bool buildMode = false;
    bool watchMode = false;
    std::string workFolder;
    std::string appDir;
};

// The banner, then one compilation, or the watch loop (which never returns).
// Returns the driver's exit status.
int runNativeRoad(const NativeRun& run, const std::vector<std::string>& arguments, ParsedSource& parsed,
                  const std::string& source);

// One compilation: runs the program in memory, or writes the object file and
// links the executable. 0 on success, 1 when the object file, the link or
// the in-memory run failed (each reported on standard error). A program that
// ends itself ends the driver with its own status.
int compileNativeProgram(const NativeRun& run, ProgramArgs& programArgs, const Program& program,
                         const Parser& parser, const std::string& source);
