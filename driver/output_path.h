#pragma once

// Where a build may write its executable. A build never writes over a file
// it reads, over anything named like a source file, into its own standard
// output or over a folder: such an output is refused before anything is
// compiled, and the source stays as it was.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The executable a build writes: the output name exactly as given, else the
// source path without its extension (next to the source).
std::string executablePathFor(const std::string& sourcePath, const std::string& outputName);

enum class OutputRefusal { StandardOutput, SourceFile, SourceName, Folder };

// Why the executable may not be written there, or nothing when it may.
// `sourcesRead` are the main source and every file its imports read; they
// are compared by what they resolve to, so that another spelling of a
// source's path or a link to it is recognised.
std::optional<OutputRefusal> refuseOutput(const std::string& executablePath,
                                          const std::vector<std::string>& sourcesRead);

// The coded line on standard error that names the refused output.
void reportRefusedOutput(std::ostream& err, const std::string& executablePath, OutputRefusal why);
