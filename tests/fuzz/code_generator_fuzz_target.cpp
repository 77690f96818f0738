// Feeds arbitrary bytes through the whole front end and the code generator up
// to module verification. Coded errors are ordinary outcomes; a crash, a
// sanitizer finding, a hang or an uncaught exception is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "codegen/llvm_generator.h"
#include "lexer/lexer.h"
#include "parser/parser.h"
#include "tests/fuzz/fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::QuietReports& quiet = fuzzing::quietReports();
    std::string source(reinterpret_cast<const char*>(data), size);
    try {
        Lexer lexer(source, "fuzz.ஸெல்வோ");
        auto tokens = lexer.tokenize();
        Parser parser(tokens, source, "fuzz.ஸெல்வோ");
        auto program = parser.parse();
        LLVMGenerator generator(program, parser.functionParams, parser.structDefinitions,
                                parser.abstractStructDefinitions, source, "fuzz.ஸெல்வோ");
        generator.generate();
    } catch (const fuzzing::ReportEnded&) {
        // Every coded error prints its report; an ending without one is a module
        // that failed verification, which is a finding.
        if (quiet.sink.str().find("ஸெவோ-") == std::string::npos) std::abort();
    } catch (const std::exception&) {
    }
    return 0;
}
