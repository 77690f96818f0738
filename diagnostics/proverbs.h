#pragma once

// The proverbs that close every error report: a word of encouragement for
// whoever just met an error.

#include <array>

// Fixed order: the first twenty are about programming, errors and
// persistence; the other thirty about the Tamil language, its literature
// and its place in technology.
extern const std::array<const char*, 50> PROVERBS;
