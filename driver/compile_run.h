#pragma once

#include <string>
#include <vector>

// One run of the driver after start-up: options, source, front end, work
// folder, then the native or the web road. Returns the exit status.
int compileRun(const std::string& appDir, const std::vector<std::string>& arguments);
