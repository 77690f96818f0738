#pragma once

// Test support: runs a piece of the front end and, if it ends the process with
// an error report, turns that into an ordinary value holding the report's
// text, code and line.

#include <iostream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "diagnostics/process_exit.h"

namespace testsupport {

struct ProcessEnded {
    int status;
};

struct Report {
    int status = 0;
    std::string text;  // everything printed on standard output
    std::string code;  // "ஸெவோ-NNN"
    int line = -1;     // the number after "வரி "
};

inline void throwOnEnd(int status) { throw ProcessEnded{status}; }

// Calls `body`; returns the report if it ended the process, nullopt otherwise.
template <typename Body>
std::optional<Report> captureReport(Body&& body) {
    std::ostringstream out;
    std::streambuf* saved = std::cout.rdbuf(out.rdbuf());
    diagnostics::ProcessEnder previous = diagnostics::setProcessEnder(throwOnEnd);
    std::optional<Report> result;
    try {
        body();
    } catch (const ProcessEnded& ended) {
        Report report;
        report.status = ended.status;
        report.text = out.str();
        std::smatch m;
        if (std::regex_search(report.text, m, std::regex("\\[ \x1b\\[1;93m(ஸெவோ-[0-9]+)")))
            report.code = m[1];
        if (std::regex_search(report.text, m, std::regex(": வரி (-?[0-9]+)")))
            report.line = std::stoi(m[1]);
        result = report;
    }
    diagnostics::setProcessEnder(previous);
    std::cout.rdbuf(saved);
    return result;
}

}  // namespace testsupport
