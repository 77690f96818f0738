#include "codegen/builtin_registry.h"

const BuiltinTable FILE_BUILTINS = {
};
