// Feeds arbitrary bytes through the lexer and the parser. A coded error ends
// the run in the real compiler; here it is an ordinary outcome, so only a
// crash, a sanitizer finding, a hang or an exception that the driver would not
// catch counts as a finding.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "lexer/lexer.h"
#include "parser/parser.h"
#include "tests/fuzz/fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::quietReports();
    std::string source(reinterpret_cast<const char*>(data), size);
    try {
        Lexer lexer(source, "fuzz.ஸெல்வோ");
        auto tokens = lexer.tokenize();
        Parser parser(tokens, source, "fuzz.ஸெல்வோ");
        auto program = parser.parse();
    } catch (const fuzzing::ReportEnded&) {
        // A coded error: the compiler would have printed its report.
    } catch (const std::exception&) {
        // The driver catches these around lexing and parsing with a message of its own.
    }
    return 0;
}
