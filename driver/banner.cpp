/*
 * Builds the start banners as text with ANSI colour codes. The native banner is composed whole as
 * a string, so the cached run can write it through stdio while printTulvekBanner sends the same
 * text to a stream.
 */
#include "driver/banner.h"

std::string tulvekBanner(const std::string& sourcePath, bool buildMode) {
    std::string out = "\n";
    out += "\x1b[1;36m  ┌────────────────────────────────────────────────────────┐\x1b[0m\n";
    // The titles differ in width, so each branch carries its own padding to bring the right edge
    // under the corner.
    if (buildMode)
        out += "\x1b[1;36m  │\x1b[0m             \x1b[1;33mஸெல்வோ தொகுப்பான் (பதிப்பு: 0.3)\x1b[0m             \x1b[1;36m│\x1b[0m\n";
    else
        out += "\x1b[1;36m  │\x1b[0m             \x1b[1;33mஸெல்வோ  (பதிப்பு: 0.3)\x1b[0m                   \x1b[1;36m│\x1b[0m\n";
    out += "\x1b[1;36m  └────────────────────────────────────────────────────────┘\x1b[0m\n\n";
    out += "  \x1b[1;32m➜\x1b[0m  \x1b[1;37mமூலக் கோப்பு\x1b[0m   :  \x1b[1;35m" + sourcePath + "\x1b[0m\n";
    if (buildMode) out += "  \x1b[1;32m➜\x1b[0m  \x1b[1;37mதொகுப்புப் பொறி\x1b[0m :  \x1b[1;33m⚡ தனித்தனி இயந்திரக் குறியீடு (Native Binary)\x1b[0m\n";
    out += "\x1b[90m  --------------------------------------------------------\x1b[0m\n\n";
    return out;
}

void printTulvekBanner(std::ostream& out, const std::string& sourcePath, bool buildMode) {
    out << tulvekBanner(sourcePath, buildMode);
    out.flush();
}

void printWebBanner(std::ostream& out) {
    out << "🚀 ஸெல்வோ - வலைத்தள உருவாக்கம் தொடங்குகிறது...\n";
    out << std::string(55, '-') << "\n";
    // No newline ends this text, so a line-buffered terminal could hold it back without the flush
    // below.
    out << "⌛ உங்கள் நிரல் ஆழமாகப் பகுப்பாய்வு செய்யப்படுகிறது...    ";
    out.flush();
}
