#pragma once

#include <string>

#include "parser/ast.h"

// The text of one property of a web application's header: a text literal's
// value or a colour expression as written; the first web application that
// has one decides. Empty when none has.
std::string extractHeaderProperty(const Program& program, const std::string& key);
