#include "lexer/lexer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "diagnostics/error_dictionary.h"
#include "diagnostics/error_handler.h"

Lexer::Lexer(std::string source, std::string filePath)
    : source(std::move(source)), fileName(std::move(filePath)) {}

void Lexer::பிழை(const std::string& code) {
    const std::size_t start = std::min(lineStart, source.size());
    const std::size_t end = std::min(source.find('\n', start), source.size());
    currentLine = source.substr(start, end - start);
    பிழைதகவல் entry;
    if (auto found = பிழை_அகராதி.find(code); found != பிழை_அகராதி.end()) entry = found->second;
    ErrorHandler::அறிக்கை(சொல்பிழை, code, entry.செய்தி, fileName, line, currentLine, entry.தீர்வு);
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
