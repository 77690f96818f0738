#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "driver/options.h"

// A run with no arguments at all needs the default source file; without it
// the usage lines go to `err`. False when the run must end with status 1.
bool defaultSourceAvailableForBareRun(std::ostream& err);

// Falls back on the default source file when the command line named none,
// telling `out` so. False (after a line on `err`) when there is none either.
bool settleSourcePath(CommandLine& line, std::ostream& out, std::ostream& err);

// The whole source text, or nothing after a line on `err`.
std::optional<std::string> loadSource(const std::string& sourcePath, std::ostream& err);

// The folder the source lives in; "." for a bare file name.
std::string sourceFolderOf(const std::string& sourcePath);
