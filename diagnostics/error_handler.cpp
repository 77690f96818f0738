/*
 * Prints a compile error to standard output as a coloured report and then ends the process with
 * status 1. The report runs in a fixed order: header with kind and place, the source line with its
 * message, then the fix and a proverb. The helpers share the stream and the colour codes, and each
 * coloured stretch is closed by a reset. The width calculation at the end stands apart from the
 * report.
 */
#include "diagnostics/error_handler.h"

#include <array>
#include <iostream>

#include "diagnostics/process_exit.h"

namespace {

constexpr const char* RED = "\x1b[1;31m";
constexpr const char* BLUE = "\x1b[1;34m";
constexpr const char* CYAN = "\x1b[1;36m";
constexpr const char* YELLOW = "\x1b[1;93m";
constexpr const char* GREEN = "\x1b[1;32m";
constexpr const char* DIM = "\x1b[2;37m";
constexpr const char* RESET = "\x1b[0m";

constexpr const char* RULE = "------------------------------------------------------------";

// Indexed by பிழைவகை.
constexpr std::array<const char*, 5> KIND_LABELS = {
    "சொல் பிழை", "இலக்கணப் பிழை", "பொருள் பிழை", "செயல்பாட்டுப் பிழை", "இயக்கநேரப் பிழை",
};

// Taken as unsigned so that a negative kind falls outside the table too.
const char* kindLabel(பிழைவகை kind) {
    // A kind of -1 becomes the largest unsigned value, fails the bound and gets the general label.
    auto index = static_cast<unsigned>(kind);
    return index < KIND_LABELS.size() ? KIND_LABELS[index] : "பிழை";
}

// Single-digit lines get a leading zero so that two-digit files line up.
std::string numberColumn(int line) {
    return line > 9 ? "    " + std::to_string(line) : "    0" + std::to_string(line);
}

void printDimRule(std::ostream& out) { out << DIM << "  " << RULE << RESET << std::endl; }

void printHeader(std::ostream& out, பிழைவகை kind, const std::string& code,
                 const std::string& fileName, int line) {
    out << '\n';  // flushed with the next line
    out << RED << RULE << RESET << std::endl;
    out << "  🚨 [ " << YELLOW << code << RESET << " ] :: " << RED << kindLabel(kind) << RESET
        << std::endl;
    out << RED << RULE << RESET << std::endl;
    out << "  " << BLUE << "📂 கோப்பு  " << RESET << ": " << fileName << std::endl;
    out << "  " << BLUE << "📍 இடம்    " << RESET << ": வரி " << line << std::endl;
    printDimRule(out);
}

// The caret stands in a fixed place; it does not point at a column.
void printSource(std::ostream& out, int line, const std::string& sourceLine,
                 const std::string& message) {
    out << CYAN << "  🔍 பிழை கண்டறியப்பட்ட பகுதி:" << RESET << std::endl;
    out << numberColumn(line) << " |  " << sourceLine << std::endl;
    out << "       |  " << YELLOW << "        ▲" << RESET << std::endl;
    out << RED << "       ╰── குறிப்பு: " << message << RESET << std::endl;
    printDimRule(out);
}

void printFixAndProverb(std::ostream& out, const std::string& fix) {
    out << GREEN << "  💡 சரி செய்யும் முறை:" << RESET << std::endl;
    out << "     " << fix << std::endl;
    printDimRule(out);
    out << "  " << YELLOW << "✨ \"" << ErrorHandler::பொன்மொழி_பெறு() << "\"" << RESET << std::endl;
    printDimRule(out);
    out << std::endl;
}

}  // namespace

// Everything must be printed before the last call, which ends the process; code that follows a
// report in a caller should not count on running.
void ErrorHandler::அறிக்கை(பிழைவகை kind, std::string code, std::string message,
                         std::string fileName, int line, std::string sourceLine, std::string fix) {
    printHeader(std::cout, kind, code, fileName, line);
    printSource(std::cout, line, sourceLine, message);
    printFixAndProverb(std::cout, fix);
    diagnostics::endProcess(1);
}

// Walks the text by lead byte, which tells how many bytes to step over. Four-byte characters, such
// as the emoji in the report, count as two columns and all others as one: "a🚨" is 1 + 2 = 3. The
// text must be UTF-8 that starts on a character boundary; a cut-off last character still ends the
// loop, because the step carries the index past the end.
int ErrorHandler::visualWidth(const std::string& text) {
    int width = 0;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t step = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        width += step == 4 ? 2 : 1;
        i += step;
    }
    return width;
}
