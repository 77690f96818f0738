#pragma once

// Test support: source text through the real lexer and parser.

#include <memory>
#include <optional>
#include <string>

#include "lexer/lexer.h"
#include "parser/parser.h"
#include "tests/unit/support/report_capture.h"
#include "tree_dump.h"

struct Parsed {
    std::unique_ptr<Parser> parser;
    Program program;
};

inline Parsed parseSource(const std::string& source, const std::string& file = "சோதனை.ஸெல்வோ") {
    Lexer lexer(source, file);
    auto parser = std::make_unique<Parser>(lexer.tokenize(), source, file);
    Program program = parser->parse();
    return Parsed{std::move(parser), std::move(program)};
}

inline std::string dumpSource(const std::string& source) { return dump(parseSource(source).program); }

// The report a source ends with; code "none" when it parses.
inline testsupport::Report failureOf(const std::string& source) {
    std::optional<testsupport::Report> report = testsupport::captureReport([&] { parseSource(source); });
    if (!report) return testsupport::Report{0, "", "none", -1};
    return *report;
}
