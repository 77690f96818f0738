// Feeds arbitrary bytes through the lexer and the parser. A coded error ends
// the run in the real compiler; here it is an ordinary outcome, so only a
// crash, a sanitizer finding, a hang or an exception that the driver would not
// catch counts as a finding.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>

#include "diagnostics/process_exit.h"
#include "lexer/lexer.h"
#include "parser/packages_folder.h"
#include "parser/parser.h"

namespace {

struct ReportEnded {};

void throwOnEnd(int) { throw ReportEnded{}; }

// Reports go to standard output; keep them from drowning the fuzzer's own.
struct QuietReports {
    std::ostringstream sink;
    QuietReports() {
        std::cout.rdbuf(sink.rdbuf());
        diagnostics::setProcessEnder(throwOnEnd);
        packagesFolder = "/nonexistent-zelvo-packages/";
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietReports quiet;
    quiet.sink.str("");
    std::string source(reinterpret_cast<const char*>(data), size);
    try {
        Lexer lexer(source, "fuzz.ஸெல்வோ");
        auto tokens = lexer.tokenize();
        Parser parser(tokens, source, "fuzz.ஸெல்வோ");
        auto program = parser.parse();
    } catch (const ReportEnded&) {
        // A coded error: the compiler would have printed its report.
    } catch (const std::exception&) {
        // The driver catches these around lexing and parsing with a message of its own.
    }
    return 0;
}
