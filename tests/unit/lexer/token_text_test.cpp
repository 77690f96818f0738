// Token texts live inline up to a size and on the heap beyond it; copies,
// moves and assignments across that border must keep every byte.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lexer/token_text.h"

namespace {

// The running alphabet makes a lost or shifted byte visible, which a single repeated letter would
// not.
std::string textOfLength(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + i % 26));
    return text;
}

TEST(TokenText, KeepsEveryByteAcrossTheInlineBorder) {
    for (std::size_t length : {0, 1, 15, 29, 30, 31, 32, 100}) {
        const std::string expected = textOfLength(length);
        const TokenText original(expected);
        TokenText copy(original);
        // copy is moved from here and read again below on purpose: TokenText promises an empty
        // text afterwards, which is more than the standard string guarantees.
        TokenText moved(std::move(copy));
        EXPECT_EQ(moved, expected) << length;
        EXPECT_EQ(original.size(), length);
        EXPECT_EQ(std::string(original.c_str()), expected) << "NUL after the text, " << length;
        EXPECT_TRUE(copy.empty()) << "a moved-from text is empty, " << length;
        // Each length is assigned over a text of 3 and one of 60 bytes, so the target is shorter
        // in some rounds and longer in others.
        for (std::size_t other : {3, 60}) {
            TokenText assigned(textOfLength(other));
            assigned = original;
            EXPECT_EQ(assigned, expected) << length << " over " << other;
            TokenText moveAssigned(textOfLength(other));
            moveAssigned = TokenText(expected);
            EXPECT_EQ(moveAssigned, expected) << length << " over " << other;
        }
    }
}

TEST(TokenText, SelfAssignmentAndGrowingListsKeepTheText) {
    TokenText text(textOfLength(50));
    const TokenText& same = text;
    // Source and target are the same object: an assignment that released its old text before
    // copying would read freed memory.
    text = same;
    EXPECT_EQ(text, textOfLength(50));
    // Nothing is reserved, so the vector reallocates while it grows and has to carry over texts of
    // 0 to 63 bytes.
    std::vector<TokenText> texts;
    for (std::size_t length = 0; length < 64; ++length) texts.emplace_back(textOfLength(length));
    for (std::size_t length = 0; length < 64; ++length) EXPECT_EQ(texts[length], textOfLength(length));
}

TEST(TokenText, ReadsAsAStandardString) {
    const TokenText word("மொத்தம்");
    const std::string& asString = word;
    EXPECT_EQ(asString, "மொத்தம்");
    EXPECT_EQ("fn_" + word, "fn_மொத்தம்");
    // find counts bytes: the two characters before the match take three bytes each in UTF-8, hence
    // 6.
    EXPECT_EQ(word.find("த்"), 6u);  // மொ is two characters
    EXPECT_NE(word, "மொத்த");
}

}  // namespace
