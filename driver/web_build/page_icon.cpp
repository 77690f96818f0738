// The page's icon, embedded as a data address so that it needs no request.

#include <fstream>
#include <iterator>

#include "driver/web_build/page_parts.h"

namespace {

// The size test comes first because the subtraction would wrap for a text shorter than the suffix.
bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Case-sensitive, as the file names are written.
std::string iconMediaType(const std::string& path) {
    if (path.size() > 3 && endsWith(path, ".svg")) return "image/svg+xml";
    if (endsWith(path, ".jpg") || (path.size() >= 5 && endsWith(path, ".jpeg"))) return "image/jpeg";
    // Every other ending, upper-case ones included, is labelled PNG.
    return "image/png";
}

}  // namespace

// Three bytes become four characters of six bits each. A last group of one byte is padded: 4D
// gives the triple 4D0000, the indexes 19 and 16, and so TQ==.
std::string base64_encode_logo(const std::vector<unsigned char>& bytes) {
    static const char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Rounds up to whole groups: 4 bytes need 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        size_t left = bytes.size() - i;
        unsigned triple = bytes[i] << 16;
        if (left > 1) triple |= bytes[i + 1] << 8;
        if (left > 2) triple |= bytes[i + 2];
        out += ALPHABET[(triple >> 18) & 63];
        out += ALPHABET[(triple >> 12) & 63];
        out += left > 1 ? ALPHABET[(triple >> 6) & 63] : '=';
        out += left > 2 ? ALPHABET[triple & 63] : '=';
    }
    return out;
}

std::string iconReference(const std::string& iconPath) {
    if (iconPath.empty()) return "file-icon.png";
    std::ifstream in(iconPath, std::ios::binary);
    if (!in) return "file-icon.png";
    // An empty file that opens still gives a data address, with no content after the comma.
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return "file-icon.png";
    return "data:" + iconMediaType(iconPath) + ";base64," + base64_encode_logo(bytes);
}
