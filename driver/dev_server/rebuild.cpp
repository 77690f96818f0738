/*
 * Turns the source on disk into a new web build, in three stages that each need the result of the
 * one before: tokens, program, output. The first stage that fails ends the call with false.
 * Failures travel two ways: ordinary exceptions are caught and logged around the stage that threw
 * them, while a coded error's report becomes a ReportEnded, thrown by a process ender that is
 * installed only for the length of the rebuild.
 */
#include "driver/dev_server/rebuild.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

#include "driver/dev_server/console_lines.h"
#include "lexer/lexer.h"
#include "lexer/source_file.h"

namespace {

using Clock = std::chrono::system_clock;

// Thrown by the process ender while a build may end in a report.

void throwReportEnded(int) { throw ReportEnded{}; }

void writeStartLine(bool manual, const std::string& sourcePath) {
    writeTimestampedBlock([&](const std::string& timestamp) {
        std::string label = manual ? "⚡ \x1b[1;33m[கையேடு மறுதொகுப்பு]\x1b[0m " : "🔄 \x1b[1;36m[கோப்பு மாற்றம்]\x1b[0m ";
        return "\n" + logPrefix(timestamp) + label + "\x1b[1;37m" + sourcePath + "\x1b[0m மறுதொகுக்கப்படுகிறது...\n";
    });
}

// One line for an exception out of a front-end stage; `failure` names the
// stage's failure, `message` is the exception's own text when it has one.
void writeStageFailure(const std::string& failure, const char* message) {
    if (message)
        writeConsoleBlock("  \x1b[1;31m🚨 " + failure + ": " + message + "\x1b[0m\n");
    else
        writeConsoleBlock("  \x1b[1;31m🚨 " + failure + " ஏற்பட்டது!\x1b[0m\n");
}

// What `run` gives, or nothing once its failure is written.
template <typename Stage>
auto runStage(const std::string& failure, Stage run) -> std::optional<decltype(run())> {
    try {
        return run();
    } catch (const ReportEnded&) {
        // Must stand ahead of catch (...), which would take it too: the report would then be
        // followed by a stage failure line, and rebuildWebApp would never get to write its
        // outcome.
        throw;
    } catch (const std::exception& thrown) {
        writeStageFailure(failure, thrown.what());
    } catch (...) {
        writeStageFailure(failure, nullptr);
    }
    return std::nullopt;
}

void writeOutcome(bool built, Clock::time_point started) {
    // Taken before the line is written, so console time is not counted; 1234.56 ms is shown as
    // "1234.6".
    std::chrono::duration<double, std::milli> elapsed = Clock::now() - started;
    char milliseconds[64];
    std::snprintf(milliseconds, sizeof milliseconds, "%.1f", elapsed.count());
    writeTimestampedBlock([&](const std::string& timestamp) {
        if (built)
            return logPrefix(timestamp) + "✨ \x1b[1;32m[வெற்றி]\x1b[0m மறுதொகுப்பு முடிந்தது (" + milliseconds +
                   " ms) -> உலாவி புதுப்பிக்கப்பட்டது!\n";
        return logPrefix(timestamp) + "❌ \x1b[1;31m[தோல்வி]\x1b[0m பிழைகளைச் சரிசெய்து மீண்டும் சேமிக்கவும்.\n";
    });
}

}  // namespace

// Keeps the ender it replaces, so the destructor can put it back on every way out, thrown
// exceptions included.
ReportsEndTheBuild::ReportsEndTheBuild() : previous_(diagnostics::setProcessEnder(throwReportEnded)) {}

ReportsEndTheBuild::~ReportsEndTheBuild() { diagnostics::setProcessEnder(previous_); }

bool runWebBuild(const WebBuildFunction& build, const Program& program, const Parser& parser,
                 const std::string& sourceText) {
    try {
        return build(program, parser, sourceText);
    } catch (const ReportEnded&) {
        // The report has already been shown, so only the result is left to give; rebuildWebApp
        // then writes the failure line.
        return false;
    } catch (const std::exception& error) {
        std::lock_guard<std::mutex> hold(g_coutMutex);
        std::cerr << "\x1b[1;31m🚨 (வலைத்தள உருவாக்கம்): " << error.what() << "\x1b[0m\n" << std::flush;
        return false;
    }
}

bool rebuildWebApp(bool manual, const std::string& sourcePath, const WebBuildFunction& build) {
    Clock::time_point started = Clock::now();
    writeStartLine(manual, sourcePath);
    // Declared outside the try block, so it is still in force while the handler below writes the
    // outcome.
    ReportsEndTheBuild reportsEndTheBuild;
    try {
        // A file that cannot be read at this moment is built as an empty text.
        std::string source = readSourceFile(sourcePath).value_or("");
        std::optional<TokenList> tokens =
            runStage("டோக்கனாக்கத்தில் பிழை", [&] { return Lexer(source, sourcePath).tokenize(); });
        // The stage has logged its own failure by now; no outcome line follows.
        if (!tokens) return false;
        // The parser has to live on after parse(), because the build receives it together with the
        // program.
        auto parser = std::make_unique<Parser>(std::move(*tokens), sourcePath);
        std::optional<Program> program = runStage("நிரல் பகுப்பாய்வில் பிழை", [&] { return parser->parse(); });
        if (!program) return false;
        const bool built = runWebBuild(build, *program, *parser, source);
        writeOutcome(built, started);
        return built;
    } catch (const ReportEnded&) {
        // Reached by reports from lexing and parsing; one raised inside the build comes back from
        // runWebBuild as false and is logged by the call above.
        writeOutcome(false, started);
        return false;
    }
}
