#pragma once

// Rebuilding the web application from the source file on disk, as serve mode
// does on every save and on the r key.

#include <functional>
#include <string>

#include "parser/ast.h"
#include "parser/parser.h"

// The web build: writes the output folder from one parsed program and, on
// success, raises g_appVersion. True when every part was written and linked.
using WebBuildFunction = std::function<bool(const Program&, const Parser&, const std::string&)>;

// Re-reads, re-lexes and re-parses the source, builds, and logs the start and
// the outcome with the elapsed time. `manual` tells a key press from a save.
// Failures of lexing and parsing that are exceptions are logged and end the
// call; coded language errors end the process through their report.
void rebuildWebApp(bool manual, const std::string& sourcePath, const WebBuildFunction& build);
