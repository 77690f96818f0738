#pragma once

#include <string>

// index.js: the runtime script (the installation's replacement file when it
// is readable and not empty, else the one carried inside the driver) with
// the asset loader in place of its marker.
std::string runtimeScriptText(const std::string& scriptPath, const std::string& assetLoader);
