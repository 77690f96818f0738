#pragma once

#include <string>

// The page-side runtime script that every web build writes as index.js,
// carried inside the driver; each call returns a new copy.
std::string get_embedded_web_runtime_js();
