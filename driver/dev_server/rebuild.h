#pragma once

// Rebuilding the web application from the source file on disk, as serve mode
// does on every save and on the r key.

#include <functional>
#include <string>

#include "diagnostics/process_exit.h"
#include "parser/ast.h"
#include "parser/parser.h"

// The web build: writes the output folder from one parsed program and, on
// success, raises g_appVersion. True when every part was written and linked.
using WebBuildFunction = std::function<bool(const Program&, const Parser&, const std::string&)>;

// What a coded compile error's report throws while a ReportsEndTheBuild lives.
struct ReportEnded {};

// While one lives, a coded compile error's framed report ends the build
// instead of the process: serve mode shows it and goes on serving the last
// good build. Main thread only.
class ReportsEndTheBuild {
public:
    ReportsEndTheBuild();
    ~ReportsEndTheBuild();
    ReportsEndTheBuild(const ReportsEndTheBuild&) = delete;
    ReportsEndTheBuild& operator=(const ReportsEndTheBuild&) = delete;

private:
    diagnostics::ProcessEnder previous_;
};

// Runs the build; a standard exception out of it (a file-system error on the
// output or work folder) or a coded error's report is a failed build, the
// exception shown with its reason in one line.
bool runWebBuild(const WebBuildFunction& build, const Program& program, const Parser& parser,
                 const std::string& sourceText);

// Re-reads, re-lexes and re-parses the source, builds, and logs the start and
// the outcome with the elapsed time. `manual` tells a key press from a save.
// Exceptions of lexing and parsing are logged in one line each and end the
// call; a coded language error shows its report and the failure line. True
// when the build succeeded.
bool rebuildWebApp(bool manual, const std::string& sourcePath, const WebBuildFunction& build);
