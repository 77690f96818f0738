#pragma once

// The lexer: one UTF-8 source text to the token list the parsers read, with
// indentation turned into INDENT and DEDENT tokens. Every lexical error ends
// the run through the error report; there is no recovery.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lexer/token.h"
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

// The characters of `text`, one UTF-8 step each; a sequence cut short by the
// end of the text is kept as the bytes that remain.
std::vector<std::string> splitCodePoints(const std::string& text);

class Lexer {
public:
    Lexer(std::string source, std::string filePath);

    // The whole token list: always ends with one DEDENT "0" per level still
    // open and exactly one END_OF_FILE. Called once per Lexer.
    std::vector<Token> tokenize();

    // The source text, handed on once the tokens are made (the parser quotes
    // it in its reports), so that a large file is not copied again.
    std::string takeSource() { return std::move(source); }

    // The kind of one whole word: the explicit word list first, then the
    // keyword tables in their fixed order, else IDENTIFIER.
    TokenType lookupKeyword(const std::string& word) const;

    // One token from the scan position (no indentation tokens). At the end
    // of the text it returns END_OF_FILE without moving; a NUL byte where a
    // token begins is an unknown symbol (ஸெவோ-101).
    Token getNextToken();

private:
    std::string source;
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

    // Byte at the scan position and a move by its UTF-8 step; 0 and no move
    // at the end.
    char advance();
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
    pos = std::min(pos + getUTF8SequenceLength(byte), source.size());
    return byte;
}
