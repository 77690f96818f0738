#pragma once

// Numbers may be written in Tamil digits (௦ to ௯); every numeric conversion
// of a literal's text goes through this first.

#include <string>

// The text with each Tamil digit replaced by its ASCII digit; other bytes stay.
std::string asciiDigits(const std::string& text);
