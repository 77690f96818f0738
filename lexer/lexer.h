#pragma once

// The lexer: one UTF-8 source text to the token list the parsers read, with
// indentation turned into INDENT and DEDENT tokens. Every lexical error ends
// the run through the error report; there is no recovery.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lexer/token.h"
#include "lexer/token_list.h"
#include "lexer/known_words.h"

// Length in bytes of the UTF-8 sequence that `leadByte` opens, judged from
// that byte alone: 1 for ASCII, stray continuation bytes and 0xF8-0xFF.
inline int getUTF8SequenceLength(char leadByte) {
    const auto byte = static_cast<unsigned char>(leadByte);
    if (byte < 0x80) return 1;
    if (byte >= 0xC0 && byte <= 0xDF) return 2;
    if (byte >= 0xE0 && byte <= 0xEF) return 3;
    if (byte >= 0xF0 && byte <= 0xF7) return 4;
    return 1;
}

// Length of the well-formed UTF-8 character at `at`, or 0 where the bytes
// there are none: a stray continuation byte, a lead byte short of its
// continuation bytes, an overlong form, a surrogate or a code point past
// U+10FFFF. A character therefore never takes in a line feed or any other
// ASCII byte that follows a broken one.
inline std::size_t utf8CharacterLength(std::string_view text, std::size_t at) {
    const auto byteAt = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0; };
    const unsigned char lead = byteAt(at);
    if (lead < 0x80) return at < text.size() ? 1 : 0;
    // The second byte's range depends on the lead; the others are 80-BF.
    unsigned char low = 0x80, high = 0xBF;
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    else return 0;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    if (byteAt(at + 1) < low || byteAt(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byteAt(at + i) < 0x80 || byteAt(at + i) > 0xBF) return 0;
    return length;
}

// The characters of `text`, one UTF-8 step each; a sequence cut short by the
// end of the text is kept as the bytes that remain.
std::vector<std::string> splitCodePoints(const std::string& text);

class Lexer {
public:
    Lexer(std::string source, std::string filePath);

    // The whole token list: always ends with one DEDENT "0" per level still
    // open and exactly one END_OF_FILE. It shares the source text with this
    // lexer, so a large file is never copied. Called once per Lexer.
    TokenList tokenize();

    // The kind of one whole word: the explicit word list first, then the
    // keyword tables in their fixed order, else IDENTIFIER.
    TokenType lookupKeyword(const std::string& word) const;

    // One token from the scan position (no indentation tokens). At the end
    // of the text it returns END_OF_FILE without moving; a NUL byte where a
    // token begins is an unknown symbol (ஸெவோ-101).
    Token getNextToken();

private:
    // Held where it never moves: tokens point into it.
    std::shared_ptr<SourceText> kept;
    const std::string& source;
    std::string fileName;
    // Byte offsets are unsigned and wide so that no input size can wrap them.
    std::size_t pos = 0;
    int32_t line = 1;
    // Filled from lineStart only when an error is reported: a line full of
    // ';' starts many lines, and copying the rest of it each time would cost
    // time quadratic in its length.
    std::string currentLine;
    std::vector<int64_t> indentStack{0};
    std::size_t lineStart = 0;
    bool atLineStart = true;

    // Reports a lexical error (kind 0) with the code's dictionary texts and
    // ends the run.
    [[noreturn]] void பிழை(const std::string& code);

    // Byte at the scan position and a move over its whole character; 0 and
    // no move at the end. A byte that begins no well-formed character is
    // reported (ஸெவோ-101) at its line.
    char advance();
    // Length of the character at `at`; reports it when it is not well-formed.
    std::size_t characterLength(std::size_t at);
    char peek() const;
    void skipWhitespace();
    int64_t getCurrentIndent() const;

    // Byte at `at`, or 0 past the end: every read of the source goes
    // through here or checks the size itself.
    unsigned char byteAt(std::size_t at) const;
    bool atEndOfInput(std::size_t at) const;
    bool startsWith(std::size_t at, const char* text) const;
    bool isTamilDigitAt(std::size_t at) const;
    // The source bytes from `start` to the scan position: token texts are
    // cut from the source once, never built up character by character.
    std::string_view textFrom(std::size_t start) const;
    static TokenType kindOfWord(std::string_view word);

    // Scanner branches.
    void skipComment();
    Token scanPunctuation();
    Token scanCharLiteral();
    Token scanStringLiteral();
    Token scanAsciiNumber();
    Token scanTamilNumber();
    Token finishNumber(std::size_t start, bool afterAsciiDigits);
    Token scanWord();
    std::string_view readWord();
    std::size_t wordEnd() const;
    void checkTamilScript(std::size_t at, std::size_t wordStart);
    void joinRealtimeDatabaseWord();
    void checkSplitKeyword(std::string_view identifier);
    static bool mayBeginVocabularyWord(std::string_view identifier);
    void checkKeywordTypo(std::string_view identifier);
    // Reused by the split-keyword check, so joining two words allocates once.
    std::string joinedWords;
    // Words of this text already scanned, with their kinds; they point into
    // `source`.
    KnownWords knownWords;

    // Line starts and indentation.
    bool handleLineStart(std::vector<Token>& tokens);
    void compareIndentation(int64_t width, std::vector<Token>& tokens);
    void closeOpenLevels(std::vector<Token>& tokens);
    // The text of an INDENT or DEDENT token: its level's width.
    TokenView widthText(int64_t width);
};

// The scanner's innermost steps, inline: they run for every byte.

inline unsigned char Lexer::byteAt(std::size_t at) const {
    return at < source.size() ? static_cast<unsigned char>(source[at]) : 0;
}

inline bool Lexer::atEndOfInput(std::size_t at) const { return at >= source.size() || source[at] == '\0'; }

inline bool Lexer::startsWith(std::size_t at, const char* text) const {
    const std::size_t length = std::char_traits<char>::length(text);
    return at <= source.size() && source.size() - at >= length && source.compare(at, length, text) == 0;
}

inline char Lexer::peek() const { return static_cast<char>(byteAt(pos)); }

inline char Lexer::advance() {
    if (pos >= source.size()) return 0;
    const char byte = source[pos];
    pos += static_cast<unsigned char>(byte) < 0x80 ? 1 : characterLength(pos);
    return byte;
}
