#include "codegen/builtin_registry.h"

const BuiltinTable LIST_FUNCTION_BUILTINS = {
};
