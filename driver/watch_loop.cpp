#include "driver/watch_loop.h"

#include <iostream>

#include "driver/native_road.h"
#include "driver/platform.h"
#include "lexer/source_file.h"

namespace {

constexpr int kPollMilliseconds = 500;
constexpr std::chrono::milliseconds kSettleQuiet{100};
constexpr std::chrono::milliseconds kSettlePatience{2000};

void reportFrontEndFailure(const FrontEndFailure& failure) {
    if (failure.stage == FrontEndFailure::Lexing)
        std::cerr << "லெக்சர் பிழை: " << failure.what << "\n";
    else
        std::cerr << "பார்சர் பிழை: " << failure.what << "\n";
    std::cerr.flush();
}

// One saved version: read, lex, parse, compile. False when it could not even
// be read (an editor may still be replacing it).
bool recompile(const NativeRun& run, ProgramArgs& programArgs) {
    std::optional<std::string> source = readSourceFile(run.sourcePath);
    if (!source) return false;
    std::cout << "\n🔄 மாற்றம் கண்டறியப்பட்டது! மறுதொகுப்பு செய்யப்படுகிறது..." << std::endl;
    auto result = runFrontEnd(*source, run.sourcePath);
    if (auto* failure = std::get_if<FrontEndFailure>(&result)) {
        reportFrontEndFailure(*failure);
        return true;
    }
    ParsedSource& parsed = std::get<ParsedSource>(result);
    compileNativeProgram(run, programArgs, parsed.program, *parsed.parser, *source);
    return true;
}

}  // namespace

std::optional<FileStamp> stampOf(const std::string& path) {
    std::error_code error;
    std::filesystem::path file(path);
    auto modified = std::filesystem::last_write_time(file, error);
    if (error) return std::nullopt;
    auto size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    return FileStamp{modified, size};
}

std::optional<FileStamp> waitUntilSettled(const std::string& path, std::chrono::milliseconds quiet,
                                          std::chrono::milliseconds patience) {
    std::optional<FileStamp> seen = stampOf(path);
    for (auto waited = std::chrono::milliseconds(0); waited < patience; waited += quiet) {
        sleepMilliseconds(static_cast<int>(quiet.count()));
        std::optional<FileStamp> now = stampOf(path);
        if (now && now == seen) return now;
        seen = now;
    }
    return seen;
}

void runWatchLoop(const NativeRun& run, ProgramArgs& programArgs) {
    std::optional<FileStamp> baseline = stampOf(run.sourcePath);
    for (;;) {
        std::optional<FileStamp> now = stampOf(run.sourcePath);
        // A missing file is no change: editors remove it for a moment while saving.
        if (!now || now == baseline) {
            sleepMilliseconds(kPollMilliseconds);
            continue;
        }
        now = waitUntilSettled(run.sourcePath, kSettleQuiet, kSettlePatience);
        if (!now || !recompile(run, programArgs)) continue;
        baseline = now;
        sleepMilliseconds(kPollMilliseconds);
    }
}
