#include "lexer/source_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

// Plain system calls: this also reads the source for a cached run, before
// the C++ library's own start-up has run.
std::optional<std::string> readSourceFile(const std::string& path) {
    // Not waiting keeps a FIFO at the path from blocking the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    preferHugePages(bytes.data(), bytes.capacity());
    // Read in large blocks: the file may change size while it is read.
    char block[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got == 0) break;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        bytes.append(block, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return joinCrLf(std::move(bytes));
}
