#include "codegen/builtin_registry.h"

const BuiltinTable TEXT_EDIT_BUILTINS = {
};
