/*
 * Writes a text to a file through POSIX calls: the inner function yields an errno number, and the
 * outer one turns a non-zero number into a message and false.
 */
#include "driver/web_build/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "driver/globals.h"

namespace {

// 0 or the errno of the first failure.
int writeWhole(const std::string& path, const std::string& text) {
    // Opening truncates, so the old content is lost even when a later write fails.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            // errno is saved before close can change it; a write of zero bytes sets none, so EIO
            // stands in.
            int error = wrote < 0 ? errno : EIO;
            ::close(fd);
            return error;
        }
        done += static_cast<std::size_t>(wrote);
    }
    // Some file systems report a failed write only here.
    return ::close(fd) == 0 ? 0 : errno;
}

}  // namespace

bool writeOutputFile(const std::string& path, const std::string& text) {
    int error = writeWhole(path, text);
    if (error == 0) return true;
    std::lock_guard<std::mutex> lock(g_coutMutex);
    std::cerr << "\x1b[1;31m🚨 (கோப்பு எழுதுதல்): '" << path << "' கோப்பை எழுத முடியவில்லை! (காரணம்: "
              << std::strerror(error) << ")\x1b[0m\n"
              << std::flush;
    return false;
}
