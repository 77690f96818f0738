#include "codegen/builtin_registry.h"

const BuiltinTable NAVIGATION_BUILTINS = {
};
const BuiltinTable STATE_BUILTINS = {
};
