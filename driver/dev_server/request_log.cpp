/*
 * Makes one console line for each logged request, laid out by the kind of its entry. The path is
 * made printable before it is shown, while the icon is chosen from the path as it was requested.
 * Building the text is kept apart from writing it: the timestamp comes in from the console block
 * that does the writing.
 */
#include "driver/dev_server/request_log.h"

#include <cstdio>

#include "driver/dev_server/console_lines.h"
#include "driver/dev_server/size_text.h"

namespace {

struct IconRow {
    const char* contained;
    const char* icon;
};

// First row whose text the path contains anywhere decides: /data.json shows
// the script icon because it contains ".js".
constexpr IconRow FILE_ICONS[] = {
    {".wasm", "⚡"},   {".js", "📜"},    {".png", "🖼️"}, {".jpg", "🖼️"},
    {".jpeg", "🖼️"}, {".svg", "🖼️"},  {".webp", "🖼️"}, {".ttf", "🔤"},
    {".woff", "🔤"},  {".woff2", "🔤"},
};

// Gives four characters, such as \x1B for the escape byte; the buffer also has room for the
// closing NUL.
std::string hexEscape(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02X", byte);
    return text;
}

}  // namespace

std::string fileIcon(const std::string& path) {
    for (const IconRow& row : FILE_ICONS)
        if (path.find(row.contained) != std::string::npos) return row.icon;
    return "📄";
}

std::string printablePath(const std::string& path) {
    std::string shown;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Plain char may be signed: without the cast, bytes from 0x80 up would be negative, count
        // as below 0x20 and have every non-ASCII name escaped.
        auto byte = static_cast<unsigned char>(path[i]);
        // U+0080 to U+009F: C2 80 to C2 9F in UTF-8.
        bool c1 = byte == 0xC2 && i + 1 < path.size() && static_cast<unsigned char>(path[i + 1]) >= 0x80 &&
                  static_cast<unsigned char>(path[i + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F) {
            shown += hexEscape(byte);
        } else if (c1) {
            // Takes both bytes of the pair and steps over the second: C2 9B becomes \xC2\x9B,
            // while C2 A9 (©) is kept as it is.
            shown += hexEscape(byte) + hexEscape(static_cast<unsigned char>(path[++i]));
        } else {
            shown += path[i];
        }
    }
    return shown;
}

std::string requestLogLine(const RequestLog& entry, const std::string& timestamp) {
    const std::string path = printablePath(entry.path);
    switch (entry.kind) {
        case RequestLog::Page:
            return logPrefix(timestamp) + "🌐 \x1b[1;37m" + path + "\x1b[0m  \x1b[1;32m200 OK (முகப்புப் பக்கம்)\x1b[0m\n";
        case RequestLog::File:
            return logPrefix(timestamp) + fileIcon(entry.path) + " \x1b[1;37m" + path + "\x1b[0m" +
                   sizeText(entry.size) + "  \x1b[1;32m200 OK\x1b[0m\n";
        case RequestLog::NotFound:
            return logPrefix(timestamp) + "❌ \x1b[1;37m" + path + "\x1b[0m  \x1b[1;31m404 Not Found\x1b[0m\n";
    }
    // Reached only when kind holds none of its three named values.
    return "";
}

void writeRequestLog(const RequestLog& entry) {
    writeTimestampedBlock([&](const std::string& timestamp) { return requestLogLine(entry, timestamp); });
}
