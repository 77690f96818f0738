#pragma once

#include <string>
#include <vector>

// The argument vector a program run in memory receives: the source path,
// then everything that follows the source path on the command line.
class ProgramArgs {
public:
    ProgramArgs(const std::string& sourcePath, const std::vector<std::string>& arguments);
    ProgramArgs(const ProgramArgs&) = delete;
    ProgramArgs& operator=(const ProgramArgs&) = delete;

    const std::vector<std::string>& texts() const { return texts_; }
    int argc() const { return static_cast<int>(texts_.size()); }
    // Pointers into texts(), ending in a null pointer.
    char** argv() { return pointers_.data(); }

private:
    std::vector<std::string> texts_;
    std::vector<char*> pointers_;
};
