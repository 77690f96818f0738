#pragma once

// Programs for the web build's tests, parsed as the driver parses them.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "driver/front_end.h"

namespace drivertest {

inline ParsedSource parseWebProgram(const std::string& source) {
    auto result = runFrontEnd(source, "app.ஸெல்வோ");
    if (!std::holds_alternative<ParsedSource>(result)) {
        ADD_FAILURE() << "the test program did not parse";
        return ParsedSource{};
    }
    return std::move(std::get<ParsedSource>(result));
}

}  // namespace drivertest
