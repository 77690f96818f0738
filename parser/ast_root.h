#pragma once

// The two roots of the syntax tree. Every node derives singly from one of
// them; readers tell kinds apart by dynamic type tests, so the destructor is
// the only virtual operation and there is no kind tag.

#include <cstddef>
#include <cstdint>

#include "parser/node_pool.h"

struct Statement {
    int32_t line = 0;  // 1-based source line, 0 where the parser records none
    virtual ~Statement() = default;
    static void* operator new(std::size_t size) { return node_pool::allocate(size); }
    static void operator delete(void* node, std::size_t size) noexcept { node_pool::release(node, size); }

protected:
    Statement() = default;
};

struct Expression {
    int32_t line = 0;
    virtual ~Expression() = default;
    static void* operator new(std::size_t size) { return node_pool::allocate(size); }
    static void operator delete(void* node, std::size_t size) noexcept { node_pool::release(node, size); }

protected:
    Expression() = default;
};
