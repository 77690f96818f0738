#include <algorithm>
#include <vector>

#include "lexer/char_classes.h"
#include "lexer/keyword_tables.h"
#include "lexer/lexer.h"

// A keyword written with a blank inside it ("அச்சி டு") would otherwise read
// as two identifiers: look at the next word on the same line, without moving.
void Lexer::checkSplitKeyword(const std::string& identifier) {
    std::size_t at = pos;
    while (at < source.size() && (source[at] == ' ' || source[at] == '\t')) ++at;
    std::string next;
    while (!atEndOfInput(at)) {
        const unsigned char byte = byteAt(at);
        if (lexer_chars::isWhiteSpace(byte) || lexer_chars::isPunctuation(byte)) break;
        if (byte < 0x80 && !lexer_chars::isAsciiWordByte(byte)) break;
        const std::size_t length = std::min<std::size_t>(getUTF8SequenceLength(source[at]), source.size() - at);
        next.append(source, at, length);
        at += length;
    }
    if (!next.empty() && lookupKeyword(identifier + next) != TokenType::IDENTIFIER) பிழை("ஸெவோ-112");
}

namespace {

// Levenshtein distance over characters, with the full table.
std::size_t editDistance(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::vector<std::size_t>> cell(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) cell[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) cell[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            if (a[i - 1] == b[j - 1])
                cell[i][j] = cell[i - 1][j - 1];
            else
                cell[i][j] = 1 + std::min({cell[i - 1][j - 1], cell[i - 1][j], cell[i][j - 1]});
        }
    }
    return cell[a.size()][b.size()];
}

const std::vector<std::vector<std::string>>& typoCheckKeywordCharacters() {
    static const std::vector<std::vector<std::string>> all_keywords = [] {
        std::vector<std::vector<std::string>> split;
        for (std::string_view word : lexer_tables::TYPO_CHECK_KEYWORDS)
            split.push_back(splitCodePoints(std::string(word)));
        return split;
    }();
    return all_keywords;
}

}  // namespace

// One character wrong, missing or extra in a common keyword. Short names are
// left alone: too many ordinary words lie one letter from a short keyword.
void Lexer::checkKeywordTypo(const std::string& identifier) {
    const auto& keywords = typoCheckKeywordCharacters();
    // A name longer than every keyword by two or more cannot be one slip
    // away; counting first keeps very long names from being split.
    std::size_t longest = 0;
    for (const std::vector<std::string>& keyword : keywords) longest = std::max(longest, keyword.size());
    std::size_t count = 0;
    for (std::size_t at = 0; at < identifier.size() && count <= longest + 1; ++count)
        at += getUTF8SequenceLength(identifier[at]);
    if (count < 4 || count > longest + 1) return;
    const std::vector<std::string> characters = splitCodePoints(identifier);
    for (const std::vector<std::string>& keyword : keywords) {
        const std::size_t n = characters.size(), m = keyword.size();
        if ((n > m ? n - m : m - n) > 1) continue;
        if (editDistance(characters, keyword) == 1) பிழை("ஸெவோ-113");
    }
}
