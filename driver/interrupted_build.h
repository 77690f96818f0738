#pragma once

// A build interrupted by SIGINT, SIGTERM or SIGHUP leaves nothing behind:
// while a guard lives, such a signal first stops the tool the build is
// running (its whole process group, so that the linker a compiler driver
// started goes too) and waits for it, then removes the files the build is
// writing, and only then ends the driver by that signal. A guard that ends
// normally removes the files that were not released.

#include <sys/types.h>

#include <string>

class InterruptedBuildCleanup {
public:
    InterruptedBuildCleanup();
    ~InterruptedBuildCleanup();
    InterruptedBuildCleanup(const InterruptedBuildCleanup&) = delete;
    InterruptedBuildCleanup& operator=(const InterruptedBuildCleanup&) = delete;

    // A file to remove if the build does not finish. False when too many
    // are held already (the file is then not protected).
    bool removeUnlessFinished(const std::string& path);
    // The file is the build's result now: keep it.
    void release(const std::string& path);
};

// True while a guard lives: tools then run in a process group of their own.
bool buildCleanupActive();

// The process group of the tool now running (0: none), told by run_command.
void noteRunningTool(pid_t group);
