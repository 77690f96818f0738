#pragma once

// The web build: one parsed web-application program becomes the folder
// "வெளியீடு" (index.html, index.js, index.wasm, index.data and the asset
// copies). The web road calls it once; serve mode calls it again after every
// change of the source.

#include <string>

#include "parser/ast.h"
#include "parser/parser.h"

// What the build keeps for the whole run: the installation folder, the hidden
// work folder and the source path as the command line named it.
struct WebBuildSetup {
    std::string appDir;
    std::string workFolder;
    std::string sourcePath;
};

// buildWebApp as a function object. True exactly when the link succeeded and
// index.wasm and index.js exist; only then are the new page and its build
// number published (see published_page.h), so after a failed build the server
// keeps the last good page. Prints only failure lines, each under
// g_coutMutex, which the caller must not hold. Main thread only.
class WebBuild {
public:
    explicit WebBuild(WebBuildSetup setup) : setup_(std::move(setup)) {}
    bool operator()(const Program& program, const Parser& parser, const std::string& sourceText) const;
    const WebBuildSetup& setup() const { return setup_; }

private:
    WebBuildSetup setup_;
};
