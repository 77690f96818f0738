// Serve mode over a prepared web folder. The web build is replaced by one
// that publishes a page naming its build number, so that the server, the
// console, the keys and the rebuild loop can be tried without linking a
// WebAssembly module. A source containing "உடைந்த" fails to build.
//
// serve_probe SOURCE   (run in the folder that holds வெளியீடு/)

#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <variant>

#include "driver/dev_server/serve_mode.h"
#include "driver/front_end.h"
#include "driver/globals.h"
#include "driver/platform.h"
#include "driver/web_build/published_page.h"
#include "lexer/source_file.h"

namespace {

// One asset outside the output folder, as a program naming
// "../shared/font.ttf" would have it: served under /font.ttf.
ServedAssets namedAssets() {
    char* real = ::realpath("../shared/font.ttf", nullptr);
    if (!real) return {};
    ServedAssets assets{{"/font.ttf", real}};
    std::free(real);
    return assets;
}

bool publishPage(const Program&, const Parser&, const std::string& source) {
    if (source.find("உடைந்த") != std::string::npos) return false;
    int next = g_appVersion + 1;
    publishWebBuild("<html><body>build " + std::to_string(next) + "</body></html>", next, namedAssets());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: serve_probe SOURCE\n";
        return 2;
    }
    setUpConsoleAndLocale();
    std::ios::sync_with_stdio(false);
    const std::string sourcePath = argv[1];
    std::string source = readSourceFile(sourcePath).value_or("");
    auto parsed = runFrontEnd(source, sourcePath);
    if (!std::holds_alternative<ParsedSource>(parsed)) return 1;
    ParsedSource& front = std::get<ParsedSource>(parsed);
    bool built = publishPage(front.program, *front.parser, source);
    runServeMode(ServeSettings{sourcePath, publishPage}, built);
}
