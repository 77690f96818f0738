#pragma once

// Runs a test inside a folder and goes back afterwards: the web build and the
// asset search work relative to the current folder.

#include <unistd.h>

#include <filesystem>

namespace drivertest {

class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder) : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() { std::filesystem::current_path(saved_); }

private:
    std::filesystem::path saved_;
};

}  // namespace drivertest
