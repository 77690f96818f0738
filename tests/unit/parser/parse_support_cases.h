/*
 * Runs tables of source texts through the lexer and parser and compares either the dumped tree or
 * the code and line of the report. Each row is parsed on its own, and a mismatch prints its
 * source, so one bad row does not hide the rest.
 */
#pragma once

// Table-driven checks: source to tree, source to report code and line.

#include <gtest/gtest.h>

#include <initializer_list>

#include "parse_support.h"

struct TreeCase {
    const char* source;
    const char* tree;
};

struct ErrorCase {
    const char* source;
    const char* code;
    int line;
};

inline void expectTrees(std::initializer_list<TreeCase> cases) {
    for (const TreeCase& c : cases) {
        std::optional<testsupport::Report> report;
        std::string tree;
        // The parse runs inside the capture, so an unexpected report fails this row and the loop
        // goes on.
        report = testsupport::captureReport([&] { tree = dumpSource(c.source); });
        if (report) {
            ADD_FAILURE() << "unexpected " << report->code << " at line " << report->line << " for:\n" << c.source;
            continue;
        }
        EXPECT_EQ(tree, c.tree) << "for:\n" << c.source;
    }
}

inline void expectErrors(std::initializer_list<ErrorCase> cases) {
    for (const ErrorCase& c : cases) {
        testsupport::Report report = failureOf(c.source);
        EXPECT_EQ(report.code, c.code) << "for:\n" << c.source;
        EXPECT_EQ(report.line, c.line) << "for:\n" << c.source;
        // A source that parses yields "none" with status 0, so the exit status is checked for real
        // reports.
        if (report.code != "none") EXPECT_EQ(report.status, 1);
    }
}

// The expression of the program's first statement, which must be an
// expression statement.
inline const Expression& firstExpression(const Program& program) {
    // An empty program throws from at(0). The returned reference belongs to the program, which
    // must outlive it.
    auto* statement = dynamic_cast<const ExpressionStatement*>(program.statements.at(0).get());
    if (!statement) throw std::runtime_error("not an expression statement");
    return *statement->expression;
}
