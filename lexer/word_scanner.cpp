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

// The three bytes of a character of the Tamil block, or nothing: the checks
// below look only at three-byte characters.
struct TamilCharacter {
    bool blockA = false;  // E0 AE xx
    bool blockB = false;  // E0 AF xx
    unsigned char last = 0;
};

TamilCharacter tamilCharacter(const unsigned char* bytes, std::size_t length) {
    TamilCharacter c;
    if (length != 3 || bytes[0] != 0xE0) return c;
    c.blockA = bytes[1] == 0xAE;
    c.blockB = bytes[1] == 0xAF;
    c.last = bytes[2];
    return c;
}

// U+0BBE, U+0BBF and U+0BC0 to U+0BCD: vowel signs and the virama.
bool isDependentSign(const TamilCharacter& c) {
    return (c.blockA && (c.last == 0xBE || c.last == 0xBF)) || (c.blockB && c.last >= 0x80 && c.last <= 0x8D);
}

// ஜ ஷ ஸ ஹ
bool isGrantha(const TamilCharacter& c) { return c.blockA && (c.last == 0x9C || (c.last >= 0xB7 && c.last <= 0xB9)); }

// U+0B85 to U+0B94
bool isIndependentVowel(const TamilCharacter& c) { return c.blockA && c.last >= 0x85 && c.last <= 0x94; }

bool isLongVowelSign(const TamilCharacter& c) { return c.blockA && c.last == 0xBE; }

}  // namespace

// An identifier, a keyword or any other word of the vocabulary; also the end
// of input, and the error for a character that begins no token. A word met
// before in this text passed its checks then: only its kind is looked up.
Token Lexer::scanWord() {
    const std::size_t wordStart = pos;
    const std::string_view candidate = std::string_view(source).substr(wordStart, wordEnd() - wordStart);
    if (const KnownWord* known = knownWords.find(candidate);
        known && !(candidate == REALTIME_DATABASE_PREFIX && byteAt(wordStart + candidate.size()) == '.')) {
        pos = wordStart + candidate.size();
        if (known->mayJoin) checkSplitKeyword(candidate);
        return Token{known->kind, candidate, line};
    }
    std::string_view word = readWord();
    if (word.empty()) {
        if (atEndOfInput(pos)) return Token{TokenType::END_OF_FILE, "", line};
        advance();
        பிழை("ஸெவோ-101");
    }
    const bool joined = word == REALTIME_DATABASE_PREFIX && peek() == '.';
    if (joined) {
        joinRealtimeDatabaseWord();
        word = textFrom(wordStart);
    }
    const TokenType kind = kindOfWord(word);
    // Only a word that begins some keyword can join the next word into one.
    const bool mayJoin = kind == TokenType::IDENTIFIER && mayBeginVocabularyWord(word);
    if (kind == TokenType::IDENTIFIER) {
        if (mayJoin) checkSplitKeyword(word);
        checkKeywordTypo(word);
    }
    if (!joined) knownWords.add(word, KnownWord{kind, mayJoin});
    return Token{kind, word, line};
}

// Where the word at the scan position ends, by the same steps as readWord
// without its checks.
std::size_t Lexer::wordEnd() const {
    const std::size_t size = source.size();
    std::size_t at = pos;
    while (at < size) {
        const auto byte = static_cast<unsigned char>(source[at]);
        if (byte < 0x80) {
            if (!lexer_chars::isAsciiWordByte(byte)) break;
            ++at;
            continue;
        }
        // A broken character ends the candidate; readWord reports it.
        const std::size_t length = utf8CharacterLength(source, at);
        if (length == 0) break;
        at += length;
    }
    return at;
}

// The word is the run of source bytes it covers; nothing is copied until the
// token is made.
std::string_view Lexer::readWord() {
    const std::size_t wordStart = pos;
    const std::size_t size = source.size();
    while (pos < size) {
        const auto byte = static_cast<unsigned char>(source[pos]);
        if (byte < 0x80) {
            // NUL, blanks, punctuation and every other symbol end the word.
            if (!lexer_chars::isAsciiWordByte(byte)) break;
            ++pos;
            continue;
        }
        if (isInvisibleMark(byte, byteAt(pos + 1), byteAt(pos + 2)) && pos + 2 < size) பிழை("ஸெவோ-117");
        const std::size_t at = pos;
        pos += characterLength(pos);
        if (byte == 0xE0) checkTamilScript(at, wordStart);
    }
    return textFrom(wordStart);
}

// Only the three cases that are certainly not well-formed Tamil are refused.
// The character is the one from `at` to the scan position.
void Lexer::checkTamilScript(std::size_t at, std::size_t wordStart) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(source.data());
    const TamilCharacter c = tamilCharacter(bytes + at, pos - at);
    if (!c.blockA && !c.blockB) return;
    const bool first = at == wordStart;
    if (first && isDependentSign(c)) பிழை("ஸெவோ-106");
    if (isGrantha(c) && !startsWith(wordStart, GRANTHA_EXEMPT_PREFIX)) பிழை("ஸெவோ-115");
    if (!first && isLongVowelSign(c) && at - wordStart >= 3 && isIndependentVowel(tamilCharacter(bytes + at - 3, 3)))
        பிழை("ஸெவோ-114");
}

// "நிகழ்நேர.தரவுசேர்" and its sisters hold a point, which otherwise ends a
// word: the rest is taken as it comes, up to a blank or punctuation.
void Lexer::joinRealtimeDatabaseWord() {
    advance();
    while (!atEndOfInput(pos) && !lexer_chars::isWhiteSpace(byteAt(pos)) && !lexer_chars::isPunctuation(byteAt(pos)))
        advance();
}
