#pragma once

// The two roots of the syntax tree. Every node derives singly from one of
// them; readers tell kinds apart by dynamic type tests, so the destructor is
// the only virtual operation and there is no kind tag.

#include <cstdint>

struct Statement {
    int32_t line = 0;  // 1-based source line, 0 where the parser records none
    virtual ~Statement() = default;

protected:
    Statement() = default;
};

struct Expression {
    int32_t line = 0;
    virtual ~Expression() = default;

protected:
    Expression() = default;
};
