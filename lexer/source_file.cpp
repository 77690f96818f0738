#include "lexer/source_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "lexer/huge_pages.h"

namespace {

// A lone CR stays: the scanner skips it as a blank. Text without any CR,
// the usual case, is handed back as it is.
std::string joinCrLf(std::string bytes) {
    std::size_t to = bytes.find('\r');
    if (to == std::string::npos) return bytes;
    for (std::size_t from = to; from < bytes.size(); ++from)
        if (bytes[from] != '\r' || from + 1 == bytes.size() || bytes[from + 1] != '\n') bytes[to++] = bytes[from];
    bytes.resize(to);
    return bytes;
}

}  // namespace

std::optional<std::string> readSourceFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(path), error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Read in large blocks: the file may change size while it is read.
    std::string bytes;
    const auto size = std::filesystem::file_size(std::filesystem::path(path), error);
    if (!error) {
        bytes.reserve(size);
        preferHugePages(bytes.data(), bytes.capacity());
    }
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0) bytes.append(block, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    return joinCrLf(std::move(bytes));
}
