#include "lexer/char_classes.h"
#include "lexer/lexer.h"

namespace {

// The one word that may hold Grantha letters, and every word beginning so.
constexpr const char* GRANTHA_EXEMPT_PREFIX = "ரெஸ்பான்சிவ்";
// Followed by '.', this word takes the rest of the realtime-database word.
constexpr const char* REALTIME_DATABASE_PREFIX = "நிகழ்நேர";

// U+200C to U+200F: joiners and direction marks are invisible in an editor.
bool isInvisibleMark(unsigned char b0, unsigned char b1, unsigned char b2) {
    return b0 == 0xE2 && b1 == 0x80 && b2 >= 0x8C && b2 <= 0x8F;
}

bool isTamilBlockA(const std::string& c) {
    return c.size() == 3 && static_cast<unsigned char>(c[0]) == 0xE0 && static_cast<unsigned char>(c[1]) == 0xAE;
}

bool isTamilBlockB(const std::string& c) {
    return c.size() == 3 && static_cast<unsigned char>(c[0]) == 0xE0 && static_cast<unsigned char>(c[1]) == 0xAF;
}

unsigned char third(const std::string& c) { return static_cast<unsigned char>(c[2]); }

// U+0BBE, U+0BBF and U+0BC0 to U+0BCD: vowel signs and the virama.
bool isDependentSign(const std::string& c) {
    return (isTamilBlockA(c) && (third(c) == 0xBE || third(c) == 0xBF)) ||
           (isTamilBlockB(c) && third(c) >= 0x80 && third(c) <= 0x8D);
}

// ஜ ஷ ஸ ஹ
bool isGrantha(const std::string& c) {
    return isTamilBlockA(c) && (third(c) == 0x9C || (third(c) >= 0xB7 && third(c) <= 0xB9));
}

// U+0B85 to U+0B94
bool endsWithIndependentVowel(const std::string& word) {
    if (word.size() < 3) return false;
    const std::string last = word.substr(word.size() - 3);
    return isTamilBlockA(last) && third(last) >= 0x85 && third(last) <= 0x94;
}

bool isLongVowelSign(const std::string& c) { return isTamilBlockA(c) && third(c) == 0xBE; }

}  // namespace

// An identifier, a keyword or any other word of the vocabulary; also the end
// of input, and the error for a character that begins no token.
Token Lexer::scanWord() {
    std::string word = readWord();
    if (word.empty()) {
        if (atEndOfInput(pos)) return Token{TokenType::END_OF_FILE, "", line};
        advance();
        பிழை("ஸெவோ-101");
    }
    if (word == REALTIME_DATABASE_PREFIX && peek() == '.') joinRealtimeDatabaseWord(word);
    const TokenType kind = lookupKeyword(word);
    if (kind == TokenType::IDENTIFIER) {
        checkSplitKeyword(word);
        checkKeywordTypo(word);
    }
    return Token{kind, std::move(word), line};
}

std::string Lexer::readWord() {
    const std::size_t wordStart = pos;
    std::string word;
    for (;;) {
        const unsigned char byte = byteAt(pos);
        if (atEndOfInput(pos) || lexer_chars::isWhiteSpace(byte) || lexer_chars::isPunctuation(byte)) break;
        if (isInvisibleMark(byte, byteAt(pos + 1), byteAt(pos + 2)) && pos + 2 < source.size())
            பிழை("ஸெவோ-117");
        if (byte < 0x80 && !lexer_chars::isAsciiWordByte(byte)) break;
        const std::string character = takeCharacter();
        checkTamilScript(character, word, wordStart);
        word += character;
    }
    return word;
}

// Only the three cases that are certainly not well-formed Tamil are refused.
void Lexer::checkTamilScript(const std::string& character, const std::string& wordSoFar, std::size_t wordStart) {
    if (wordSoFar.empty() && isDependentSign(character)) பிழை("ஸெவோ-106");
    if (isGrantha(character) && !startsWith(wordStart, GRANTHA_EXEMPT_PREFIX)) பிழை("ஸெவோ-115");
    if (!wordSoFar.empty() && isLongVowelSign(character) && endsWithIndependentVowel(wordSoFar))
        பிழை("ஸெவோ-114");
}

// "நிகழ்நேர.தரவுசேர்" and its sisters hold a point, which otherwise ends a
// word: the rest is taken as it comes, up to a blank or punctuation.
void Lexer::joinRealtimeDatabaseWord(std::string& word) {
    word += advance();
    while (!atEndOfInput(pos) && !lexer_chars::isWhiteSpace(byteAt(pos)) && !lexer_chars::isPunctuation(byteAt(pos)))
        word += takeCharacter();
}
