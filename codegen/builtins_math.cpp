#include "codegen/builtin_registry.h"

const BuiltinTable MATH_BUILTINS = {
};
