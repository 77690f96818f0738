#pragma once

// The WebAssembly link: wasm-ld over the program's object and our web
// runtime objects, against the Emscripten system libraries, as an argument
// vector (never a shell line: folder names may hold any character).

#include <string>
#include <vector>

// The tools and files a web build takes from the installation folder.
struct WebTools {
    std::string wasmLd;         // a path, or the bare name searched on PATH
    std::string libraryFolder;  // empty when none was found
    std::string runtimeScript;  // empty: the script carried inside the driver
};

// The first existing candidate of each, looked up on its own.
WebTools findWebTools(const std::string& appDir);

struct WebLinkInputs {
    std::string wasmLd;
    std::string modulePath;  // index.wasm
    std::string objectPath;  // the program's object
    std::string runtimeFolder;  // the installation's திரட்டு folder
    std::string libraryFolder;
};

std::vector<std::string> webLinkArguments(const WebLinkInputs& inputs);
