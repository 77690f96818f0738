#pragma once

#include <ostream>

// The version screen: title box, motto, version, credit, platform and the
// closing lines.
void printVersionScreen(std::ostream& out);
