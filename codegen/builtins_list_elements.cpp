#include "codegen/builtin_registry.h"

const BuiltinTable INDEX_STORE_BUILTINS = {
};
const BuiltinTable LIST_ELEMENT_BUILTINS = {
};
