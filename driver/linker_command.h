#pragma once

#include <string>
#include <vector>

// The argument vector that links an object file, together with the native
// runtime object of the installation, into a console executable: the
// installation's LLVM clang with lld, else a clang on PATH, else g++ with a
// static link. Runs a probe for the PATH clang; the caller runs the link.
std::vector<std::string> getNativeLinkerCommand(const std::string& objectPath,
                                                const std::string& executablePath,
                                                const std::string& appDir);
