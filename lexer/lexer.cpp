#include "lexer/lexer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "diagnostics/error_dictionary.h"
#include "diagnostics/error_handler.h"

Lexer::Lexer(std::string text, std::string filePath)
    : kept(std::make_shared<SourceText>(SourceText{std::move(text), {}})), source(kept->text),
      fileName(std::move(filePath)) {}

namespace {

// The quoted line is printed as text: a byte that begins no well-formed
// character shows as U+FFFD.
std::string withReplacementCharacters(std::string_view text) {
    std::string shown;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8CharacterLength(text, at);
        shown.append(length ? text.substr(at, length) : std::string_view("\xEF\xBF\xBD"));
        at += length ? length : 1;
    }
    return shown;
}

}  // namespace

// The quote is the physical line the scan stands on, so that it agrees with
// the line number after a string or block comment that spans lines; after a
// ';' on that line it begins where the rest of the line did.
void Lexer::பிழை(const std::string& code) {
    const std::size_t at = std::min(pos, source.size());
    const std::size_t feed = at == 0 ? std::string::npos : source.rfind('\n', at - 1);
    std::size_t start = feed == std::string::npos ? 0 : feed + 1;
    if (lineStart <= at) start = std::max(start, lineStart);
    const std::size_t end = std::min(source.find('\n', start), source.size());
    currentLine = withReplacementCharacters(std::string_view(source).substr(start, end - start));
    பிழைதகவல் entry;
    if (auto found = பிழை_அகராதி.find(code); found != பிழை_அகராதி.end()) entry = found->second;
    ErrorHandler::அறிக்கை(சொல்பிழை, code, entry.செய்தி, fileName, line, currentLine, entry.தீர்வு);
}

std::size_t Lexer::characterLength(std::size_t at) {
    const std::size_t length = utf8CharacterLength(source, at);
    if (length == 0) {
        pos = at;
        பிழை("ஸெவோ-101");
    }
    return length;
}

// U+0BE6 to U+0BEF, all three bytes inside the text.
bool Lexer::isTamilDigitAt(std::size_t at) const {
    return byteAt(at) == 0xE0 && byteAt(at + 1) == 0xAF && byteAt(at + 2) >= 0xA6 && byteAt(at + 2) <= 0xAF &&
           at + 2 < source.size();
}

std::string_view Lexer::textFrom(std::size_t start) const {
    return std::string_view(source).substr(start, pos - start);
}

void Lexer::skipWhitespace() {
    while (pos < source.size() && (source[pos] == ' ' || source[pos] == '\t' || source[pos] == '\r')) ++pos;
}

int64_t Lexer::getCurrentIndent() const {
    int64_t width = 0;
    for (std::size_t at = lineStart; at < source.size(); ++at) {
        if (source[at] == ' ')
            width += 1;
        else if (source[at] == '\t')
            width = width / 4 * 4 + 4;
        else
            break;
    }
    return width;
}
