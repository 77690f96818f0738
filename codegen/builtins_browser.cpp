#include "codegen/builtin_registry.h"

const BuiltinTable BROWSER_BUILTINS = {
};
const BuiltinTable HTTP_BUILTINS = {
};
