#pragma once

#include <string>

// The folder that imports search after the current folder. The driver sets
// it to the installation's packages folder; when not empty it ends with a
// path separator.
extern std::string packagesFolder;
