#pragma once

#include <string>

#include "driver/front_end.h"

// What the web road needs of one run.
struct WebRun {
    std::string sourcePath;
    bool buildMode = false;
    std::string workFolder;
    std::string appDir;
};

// Builds the web application once and, unless only a build was asked for,
// serves it. Returns the driver's exit status.
int runWebRoad(const WebRun& run, ParsedSource& parsed, const std::string& source);
