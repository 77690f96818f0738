#pragma once

#include <string>

// Decodes a request target: "+" becomes a space and "%" followed by two more
// bytes becomes the byte those two spell in base 16, read as the C library
// reads a number (leading blanks, a sign, up to the first non-digit). A "%"
// that spells nothing, or that has fewer than two bytes after it, stays.
std::string urlDecode(const std::string& text);
