/*
 * Takes the path out of a request line and judges, by its text alone and without touching the
 * disk, whether it may name a file.
 */
#include "driver/dev_server/request_path.h"

#include "driver/dev_server/url_decode.h"

std::optional<std::string> requestPath(const std::string& requestText) {
    // Only the request line: a header's spaces never make a target.
    std::string line = requestText.substr(0, requestText.find_first_of("\r\n"));
    std::size_t first = line.find(' ');
    if (first == std::string::npos) return std::nullopt;
    std::size_t second = line.find(' ', first + 1);
    if (second == std::string::npos) return std::nullopt;
    std::string path = urlDecode(line.substr(first + 1, second - first - 1));
    // "/a.js?v=2" gives "/a.js"; without a "?" find returns npos and substr keeps the whole path.
    return path.substr(0, path.find('?'));
}

bool isForbiddenPath(const std::string& path) {
    if (path.find(':') != std::string::npos || path.find('\0') != std::string::npos) return true;
    std::size_t start = 0;
    for (;;) {
        // For "/a/.git" the segments start at 0, 1 and 3; the one at 3 begins with "." and forbids
        // the path.
        std::size_t end = path.find_first_of("/\\", start);
        if (start < path.size() && path[start] == '.') return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}
