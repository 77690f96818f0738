/*
 * Undoes a test's changes to the file system and the environment in destructors, so that a failed
 * ASSERT that leaves the test early still cleans up.
 */
#pragma once

// A fresh temporary folder per test, removed afterwards, and a guard that
// puts an environment variable back as it was.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace drivertest {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zelvo-driver-XXXXXX").string();
        // mkdtemp replaces the six X's in place and creates the folder, so it needs a writable
        // buffer, not a literal.
        path_ = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        // With an error_code, a failed removal is not thrown out of the destructor, which would
        // end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

    void makeFolder(const std::string& relative) const { std::filesystem::create_directories(*this / relative); }
    void makeFile(const std::string& relative, const std::string& text = "") const {
        std::filesystem::path file = *this / relative;
        // An ofstream creates no folders, so the parents must come first.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

private:
    std::string path_;
};

class EnvironmentGuard {
public:
    explicit EnvironmentGuard(std::string name) : name_(std::move(name)) {
        // An unset variable leaves saved_ empty, which the destructor tells apart from one set to
        // an empty string.
        if (const char* value = std::getenv(name_.c_str())) saved_ = value;
    }
    ~EnvironmentGuard() {
        if (saved_) ::setenv(name_.c_str(), saved_->c_str(), 1);
        else ::unsetenv(name_.c_str());
    }
    void set(const std::string& value) const { ::setenv(name_.c_str(), value.c_str(), 1); }
    void unset() const { ::unsetenv(name_.c_str()); }

private:
    std::string name_;
    std::optional<std::string> saved_;
};

}  // namespace drivertest
