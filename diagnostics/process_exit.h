#pragma once

// Every error report ends the process here, so that a test or a fuzzing
// harness can swap in its own ending (for example, throwing) without
// touching the report itself.
namespace diagnostics {

using ProcessEnder = void (*)(int status);

// Ends the process with `status` through the installed ender; when none is
// installed, or the installed one returns, through std::exit.
[[noreturn]] void endProcess(int status);

// Installs `ender` (nullptr restores std::exit) and returns the previous one.
ProcessEnder setProcessEnder(ProcessEnder ender);

}  // namespace diagnostics
