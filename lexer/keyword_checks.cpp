#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "lexer/char_classes.h"
#include "lexer/keyword_tables.h"
#include "lexer/lexer.h"

namespace {

// The longest joined word worth looking up: no word of the vocabulary is
// longer, so a longer join cannot be one.
std::size_t longestVocabularyWord() {
    static const std::size_t longest = [] {
        std::size_t most = 0;
        for (const lexer_tables::KeywordTable* table : lexer_tables::KEYWORD_LOOKUP_ORDER)
            for (const auto& entry : *table) most = std::max(most, entry.first.size());
        for (const auto& entry : lexer_tables::EXPLICIT_WORDS) most = std::max(most, entry.first.size());
        return most;
    }();
    return longest;
}

}  // namespace

bool Lexer::mayBeginVocabularyWord(std::string_view identifier) {
    // Sorted, the words an identifier begins follow it at once: a few
    // thousand comparisons at start-up instead of a set of every prefix.
    static const std::vector<std::string_view> words = [] {
        std::vector<std::string_view> all;
        for (const lexer_tables::KeywordTable* table : lexer_tables::KEYWORD_LOOKUP_ORDER)
            for (const auto& entry : *table) all.push_back(entry.first);
        for (const auto& entry : lexer_tables::EXPLICIT_WORDS) all.push_back(entry.first);
        std::sort(all.begin(), all.end());
        return all;
    }();
    if (identifier.empty()) return false;
    for (auto at = std::lower_bound(words.begin(), words.end(), identifier);
         at != words.end() && at->starts_with(identifier); ++at)
        if (at->size() > identifier.size()) return true;
    return false;
}

// A keyword written with a blank inside it ("அச்சி டு") would otherwise read
// as two identifiers: look at the next word on the same line, without moving.
void Lexer::checkSplitKeyword(std::string_view identifier) {
    std::size_t at = pos;
    while (at < source.size() && (source[at] == ' ' || source[at] == '\t')) ++at;
    const std::size_t nextStart = at;
    // A join longer than every word of the vocabulary is none of them: the
    // scan stops one byte past that length.
    const std::size_t longest = longestVocabularyWord();
    if (identifier.size() >= longest) return;
    const std::size_t scanLimit = nextStart + (longest - identifier.size()) + 1;
    while (!atEndOfInput(at) && at < scanLimit) {
        const unsigned char byte = byteAt(at);
        if (lexer_chars::isWhiteSpace(byte) || lexer_chars::isPunctuation(byte)) break;
        if (byte < 0x80 && !lexer_chars::isAsciiWordByte(byte)) break;
        const std::size_t length = utf8CharacterLength(source, at);
        if (length == 0) break;  // reported when that word is read
        at += length;
    }
    const std::size_t nextLength = at - nextStart;
    if (nextLength == 0 || identifier.size() + nextLength > longest) return;
    joinedWords.assign(identifier);
    joinedWords.append(source, nextStart, nextLength);
    if (kindOfWord(joinedWords) != TokenType::IDENTIFIER) பிழை("ஸெவோ-112");
}

namespace {

// Characters compared by their bytes: up to four bytes and the count, so a
// sequence cut short never equals a whole one.
using Character = uint64_t;
// Longer than every word of the typo list by more than one character.
constexpr std::size_t kMaxCompared = 16;

struct Characters {
    std::array<Character, kMaxCompared> at{};
    std::size_t count = 0;
};

// The first characters of `text`, at most `limit`; count says how many the
// whole text has, up to limit + 1.
Characters splitCharacters(std::string_view text, std::size_t limit) {
    Characters out;
    std::size_t offset = 0;
    while (offset < text.size() && out.count <= limit) {
        const std::size_t length = std::min<std::size_t>(getUTF8SequenceLength(text[offset]), text.size() - offset);
        Character c = length;
        for (std::size_t i = 0; i < length; ++i) c |= Character(static_cast<unsigned char>(text[offset + i])) << (8 * (i + 1));
        if (out.count < kMaxCompared) out.at[out.count] = c;
        ++out.count;
        offset += length;
    }
    return out;
}

// Whether the Levenshtein distance is exactly 1. For lengths that differ by
// at most one that is decidable in one pass: equal lengths differ in exactly
// one place (two edits are needed for anything else), and otherwise the
// longer becomes the shorter by dropping one character.
bool oneEditApart(const Characters& a, const Characters& b) {
    if (a.count == b.count) {
        std::size_t differences = 0;
        for (std::size_t i = 0; i < a.count && differences < 2; ++i) differences += a.at[i] != b.at[i];
        return differences == 1;
    }
    const Characters& longer = a.count > b.count ? a : b;
    const Characters& shorter = a.count > b.count ? b : a;
    if (longer.count != shorter.count + 1) return false;
    std::size_t i = 0;
    while (i < shorter.count && longer.at[i] == shorter.at[i]) ++i;
    for (; i < shorter.count; ++i)
        if (longer.at[i + 1] != shorter.at[i]) return false;
    return true;
}

const std::vector<Characters>& typoCheckKeywordCharacters() {
    static const std::vector<Characters> all_keywords = [] {
        std::vector<Characters> split;
        for (std::string_view word : lexer_tables::TYPO_CHECK_KEYWORDS)
            split.push_back(splitCharacters(word, kMaxCompared - 1));
        return split;
    }();
    return all_keywords;
}

std::size_t longestTypoKeyword() {
    static const std::size_t longest = [] {
        std::size_t most = 0;
        for (const Characters& keyword : typoCheckKeywordCharacters()) most = std::max(most, keyword.count);
        return most;
    }();
    return longest;
}

}  // namespace

// One character wrong, missing or extra in a common keyword. Short names are
// left alone: too many ordinary words lie one letter from a short keyword.
void Lexer::checkKeywordTypo(std::string_view identifier) {
    // A name longer than every keyword by two or more cannot be one slip
    // away, so no name is split past that length.
    const std::size_t longest = longestTypoKeyword();
    const Characters characters = splitCharacters(identifier, longest + 1);
    if (characters.count < 4 || characters.count > longest + 1) return;
    for (const Characters& keyword : typoCheckKeywordCharacters()) {
        const std::size_t n = characters.count, m = keyword.count;
        if ((n > m ? n - m : m - n) > 1) continue;
        if (oneEditApart(characters, keyword)) பிழை("ஸெவோ-113");
    }
}
