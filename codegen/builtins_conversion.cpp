#include "codegen/builtin_registry.h"

const BuiltinTable CONVERSION_BUILTINS = {
};
