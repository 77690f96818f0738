#pragma once

#include <ostream>
#include <string>

// The native road's start banner: the title, the source file and, for a
// build, the engine line. Flushed.
void printTulvekBanner(std::ostream& out, const std::string& sourcePath, bool buildMode);
// Its text, for a writer without streams.
std::string tulvekBanner(const std::string& sourcePath, bool buildMode);

// The web road's banner; its last line stays open for the web road to finish.
// Flushed.
void printWebBanner(std::ostream& out);
