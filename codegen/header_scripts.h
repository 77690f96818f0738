#pragma once

// The page scripts a header turns into: the document title, the page
// background and the page icon. Texts from the program are escaped so that
// the page shows them exactly and never runs them.

#include <string>

#include "parser/ast.h"

std::string titleScript(const std::string& title);
// The background property's value (any expression, or null when empty).
std::string backgroundScript(const Expression* value);
std::string faviconScript(const std::string& path);
