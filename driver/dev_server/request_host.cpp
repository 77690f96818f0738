#include "driver/dev_server/request_host.h"

#include <cctype>
#include <optional>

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

// The value of the first Host header line, lowered; nothing when there is none.
std::optional<std::string> hostHeader(const std::string& requestText) {
    std::size_t start = requestText.find('\n');
    while (start != std::string::npos) {
        std::size_t end = requestText.find('\n', start + 1);
        std::string line = requestText.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (lowered(line.substr(0, 5)) == "host:") return lowered(trimmed(line.substr(5)));
        start = end;
    }
    return std::nullopt;
}

// "name:port" or "[v6]:port" without its port.
std::string withoutPort(const std::string& host) {
    if (!host.empty() && host[0] == '[') return host.substr(0, host.find(']') + 1);
    return host.substr(0, host.find(':'));
}

}  // namespace

bool requestHostIsLocal(const std::string& requestText) {
    std::optional<std::string> host = hostHeader(requestText);
    if (!host) return true;
    std::string name = withoutPort(*host);
    return name == "localhost" || name == "127.0.0.1" || name == "[::1]";
}
