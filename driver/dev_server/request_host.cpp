#include "driver/dev_server/request_host.h"

#include <cctype>
#include <optional>
#include <vector>

namespace {

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string trimmed(const std::string& text) {
    std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return "";
    return text.substr(start, text.find_last_not_of(" \t") + 1 - start);
}

// The header lines after the request line, up to the blank line that ends the
// block, without their line ends.
std::vector<std::string> headerLines(const std::string& block) {
    std::vector<std::string> lines;
    std::size_t start = block.find('\n');
    while (start != std::string::npos) {
        std::size_t end = block.find('\n', start + 1);
        std::string line = block.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) break;
        lines.push_back(line);
        start = end;
    }
    return lines;
}

// The value of the one Host line, lowered; nothing when there is none, more
// than one, or a line that is not a plain "name: value".
std::optional<std::string> onlyHost(const std::string& block) {
    std::optional<std::string> host;
    for (const std::string& line : headerLines(block)) {
        std::size_t colon = line.find(':');
        if (colon == 0 || colon == std::string::npos) return std::nullopt;
        if (line.find_first_of(" \t") < colon) return std::nullopt;
        if (lowered(line.substr(0, colon)) != "host") continue;
        if (host) return std::nullopt;
        host = lowered(trimmed(line.substr(colon + 1)));
    }
    return host;
}

}  // namespace

bool requestHostIsLocal(const std::string& headerBlock, int port) {
    std::optional<std::string> host = onlyHost(headerBlock);
    if (!host) return false;
    const std::string withPort = ":" + std::to_string(port);
    for (const char* name : {"localhost", "127.0.0.1", "[::1]"})
        if (*host == name + withPort) return true;
    return false;
}
