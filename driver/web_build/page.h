#pragma once

// The page: the template with the header's title, icon and background, the
// Firebase block, the script tag for index.js and the live-reload script.

#include <string>

#include "parser/ast.h"

// The installation folder's உள்ளடக்கம்/template.html when it can be opened
// (even when empty), else the template carried inside the driver.
std::string loadPageTemplate(const std::string& appDir);

// The page made from the template for the build with this number. The
// header's values are escaped for where they go (HTML text, CSS value,
// JavaScript string); a colour name becomes its #RRGGBB value.
std::string makePageText(const Program& program, const std::string& pageTemplate, int version);
