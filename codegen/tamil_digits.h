#pragma once

// The digit mapping lives with the lexer, which the front end shares; code
// generation reaches it through this name too.
#include "lexer/tamil_digits.h"
