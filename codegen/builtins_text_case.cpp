#include "codegen/builtin_registry.h"

const BuiltinTable TEXT_CASE_BUILTINS = {
};
