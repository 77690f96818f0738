#include "codegen/builtin_registry.h"

const BuiltinTable CONSOLE_BUILTINS = {
};
