/*
 * Picks a response's Content-Type by walking a fixed table of suffixes and comparing each with the
 * end of the path, so the content of a file plays no part.
 */
#include "driver/dev_server/mime_types.h"

namespace {

struct MimeRow {
    const char* suffix;
    const char* type;
};

// The first row whose suffix the path ends with decides.
constexpr MimeRow MIME_TYPES[] = {
    {".html", "text/html; charset=utf-8"},
    {".js", "application/javascript"},
    {".wasm", "application/wasm"},
    {".css", "text/css"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".svg", "image/svg+xml"},
    {".json", "application/json"},
    {".gif", "image/gif"},
    {".mp4", "video/mp4"},
    {".ttf", "font/ttf"},
    {".woff", "font/woff"},
    {".woff2", "font/woff2"},
    {".ico", "image/x-icon"},
};

}  // namespace

bool hasEnding(const std::string& text, const std::string& suffix) {
    // The size test comes first: with a suffix longer than the text the subtraction would wrap
    // around and compare would throw std::out_of_range.
    return suffix.size() <= text.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string getMimeType(const std::string& filePath) {
    for (const MimeRow& row : MIME_TYPES)
        if (hasEnding(filePath, row.suffix)) return row.type;
    return "application/octet-stream";
}
