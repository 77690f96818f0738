#include "codegen/builtin_registry.h"

const BuiltinTable DATE_TIME_BUILTINS = {
};
