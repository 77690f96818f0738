#pragma once

#include <optional>
#include <ostream>
#include <string>

// The hidden work folder in the current folder, created when missing and
// kept afterwards (its leading dot hides it). Nothing, after a line on `err`,
// when it cannot be made.
std::optional<std::string> prepareWorkFolder(std::ostream& err);
