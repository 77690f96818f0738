#pragma once

// The id that keys a scrolling region in the web runtime: fixed for one
// widget node, so its begin and end calls, in every frame, name the same
// region.

#include <cstdint>

#include "parser/ast.h"

namespace widgets {

inline int32_t listIdOf(const WidgetNode& node) {
    return static_cast<int32_t>(reinterpret_cast<std::uintptr_t>(&node) & 0x7FFFFFFF);
}

}  // namespace widgets
