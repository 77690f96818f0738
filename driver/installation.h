#pragma once

#include <string>

// The installation folder: the executable's own folder when it holds one of
// the installation's entries, else ZELVO_HOME (or, when that is not set,
// ஸெவோ_அகம்) when it names an existing path, else the executable's folder.
std::string getAppDirectory();

// The same choice for a given executable folder.
std::string chooseAppDirectory(const std::string& executableFolder);

// Points PATH, EMSDK, EMSDK_PYTHON, EMSDK_NODE and EM_CACHE at an Emscripten
// SDK kept in the installation folder; changes nothing when there is none.
void injectEmscriptenEnvironment(const std::string& appDir);
