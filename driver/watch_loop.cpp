#include "driver/watch_loop.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "driver/native_road.h"
#include "driver/platform.h"
#include "lexer/source_file.h"

namespace {

constexpr int kPollMilliseconds = 500;
constexpr int kTickMilliseconds = 50;
constexpr std::chrono::milliseconds kSettleQuiet{100};
constexpr std::chrono::milliseconds kSettlePatience{2000};
// How long a program asked to stop may take before it is killed outright; a
// build stopping its linker needs a little of it.
constexpr int kStopGraceMilliseconds = 5000;

constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
volatile sig_atomic_t g_stopSignal = 0;
struct sigaction g_savedStops[3];

void noteStop(int signal) { g_stopSignal = signal; }

// The watcher only notes a stop; the loop stops the program first.
void catchStopSignals() {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = noteStop;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i) {
        sigaction(STOP_SIGNALS[i], nullptr, &g_savedStops[i]);
        if (g_savedStops[i].sa_handler != SIG_IGN) sigaction(STOP_SIGNALS[i], &action, nullptr);
    }
}

void restoreStopSignals() {
    for (int i = 0; i < 3; ++i) sigaction(STOP_SIGNALS[i], &g_savedStops[i], nullptr);
}

[[noreturn]] void endBySignal(int signal) {
    std::cout.flush();
    std::fflush(nullptr);
    zelvo_end_by_signal(signal);
}

// Moves the terminal's foreground to `group`; SIGTTOU is held off because the
// caller may be in the background at that moment.
void giveTerminalTo(pid_t group) {
    sigset_t ttou, saved;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &saved);
    ::tcsetpgrp(STDIN_FILENO, group);
    sigprocmask(SIG_SETMASK, &saved, nullptr);
}

void reportFrontEndFailure(const FrontEndFailure& failure) {
    if (failure.stage == FrontEndFailure::Lexing)
        std::cerr << "லெக்சர் பிழை: " << failure.what << "\n";
    else
        std::cerr << "பார்சர் பிழை: " << failure.what << "\n";
    std::cerr.flush();
}

// One saved version, compiled and run in a process of its own: a coded error
// ends only that process, and a newer save can stop it at any point.
[[noreturn]] void compileInChild(const NativeRun& run, ProgramArgs& programArgs, const std::string& source,
                                 bool takesTerminal) {
    restoreStopSignals();
    ::setpgid(0, 0);
    if (takesTerminal) giveTerminalTo(::getpgrp());
    int status = 1;
    auto result = runFrontEnd(source, run.sourcePath);
    if (auto* failure = std::get_if<FrontEndFailure>(&result)) {
        reportFrontEndFailure(*failure);
    } else {
        ParsedSource& parsed = std::get<ParsedSource>(result);
        status = compileNativeProgram(run, programArgs, parsed.program, *parsed.parser, source);
    }
    std::cout.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}

// The program of the latest save while it runs, in a process group of its
// own so that stopping it stops whatever it started too.
class WatchedProgram {
public:
    bool running() const { return pid_ > 0; }

    void start(const NativeRun& run, ProgramArgs& programArgs, const std::string& source) {
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        // The terminal goes with the program, so that it can read its input;
        // only when the watcher holds it now.
        const bool takesTerminal = ::isatty(STDIN_FILENO) && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp();
        const pid_t child = ::fork();
        if (child == 0) compileInChild(run, programArgs, source, takesTerminal);
        if (child < 0) {
            std::cerr << "\x1b[1;31m🚨 நிரலைத் தொடங்க முடியவில்லை: " << std::strerror(errno) << "\x1b[0m\n";
            return;
        }
        ::setpgid(child, child);
        if (takesTerminal) giveTerminalTo(child);
        pid_ = child;
        holdsTerminal_ = takesTerminal;
    }

    // Reaps the program if it has ended. True when it was stopped from the
    // terminal (Ctrl-C while it held the terminal): the user means the watch.
    bool endedByTheUser() {
        int status = 0;
        if (!running() || ::waitpid(pid_, &status, WNOHANG) != pid_) return false;
        const bool interrupted = holdsTerminal_ && WIFSIGNALED(status) && WTERMSIG(status) == SIGINT;
        finished();
        return interrupted;
    }

    // Asks the whole group to stop, kills it when it takes too long, and
    // leaves none of it behind.
    void stop() {
        if (!running()) return;
        ::kill(-pid_, SIGTERM);
        bool reaped = false;
        for (int waited = 0; waited < kStopGraceMilliseconds && !reaped; waited += kTickMilliseconds) {
            reaped = ::waitpid(pid_, nullptr, WNOHANG) == pid_;
            if (!reaped) sleepMilliseconds(kTickMilliseconds);
        }
        ::kill(-pid_, SIGKILL);
        if (!reaped) ::waitpid(pid_, nullptr, 0);
        finished();
    }

private:
    void finished() {
        if (holdsTerminal_) giveTerminalTo(::getpgrp());
        pid_ = 0;
        holdsTerminal_ = false;
    }

    pid_t pid_ = 0;
    bool holdsTerminal_ = false;
};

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
    catchStopSignals();
    WatchedProgram program;
    std::optional<FileStamp> baseline = stampOf(run.sourcePath);
    int sinceLook = 0;
    for (;;) {
        if (g_stopSignal) {
            program.stop();
            endBySignal(g_stopSignal);
        }
        if (program.endedByTheUser()) endBySignal(SIGINT);
        sleepMilliseconds(kTickMilliseconds);
        if ((sinceLook += kTickMilliseconds) < kPollMilliseconds) continue;
        sinceLook = 0;
        std::optional<FileStamp> now = stampOf(run.sourcePath);
        // A missing file is no change: editors remove it for a moment while saving.
        if (!now || now == baseline) continue;
        now = waitUntilSettled(run.sourcePath, kSettleQuiet, kSettlePatience);
        // An editor may still be replacing it: look again at the next poll.
        std::optional<std::string> source = now ? readSourceFile(run.sourcePath) : std::nullopt;
        if (!source) continue;
        baseline = now;
        program.stop();
        std::cout << "\n🔄 மாற்றம் கண்டறியப்பட்டது! மறுதொகுப்பு செய்யப்படுகிறது..." << std::endl;
        program.start(run, programArgs, *source);
    }
}
