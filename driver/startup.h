#pragma once

#include <string>
#include <vector>

// Everything the process sets up before it looks at its arguments: console
// and locale, stream buffering, the random generator, the installation
// folder, the tools' environment and the packages folder.
// Returns the installation folder.
std::string startUp();

// The command line as UTF-8 texts, the program's own name first.
std::vector<std::string> argumentList(int argc, char** argv);
