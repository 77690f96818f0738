/*
 * Checks the proverb table and the function that picks from it: a few entries keep their
 * positions, the texts differ and stay on one line, and repeated picks remain inside the table
 * while covering it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "diagnostics/error_handler.h"
#include "diagnostics/proverbs.h"

namespace {

TEST(Proverbs, KeepTheFixedEntriesInTheirPlaces) {
    struct Fixed {
        int position;  // 1-based
        const char* text;
    };
    const Fixed fixed[] = {
        {1, "பிழைகளைக் கண்டு அஞ்சாதே, அவை உன்னைச் சிறந்த நிரலாளனாகச் செதுக்கும்!"},
        {3, "நிரலாக்கம் என்பது ஒரு கலை; விடாமுயற்சியே அதன் தூரிகை."},
        {10, "நிரலாக்கம் என்பது கணினியோடு நீ பேசும் ஒரு கவிதை."},
        {19, "உன் ஒவ்வொரு 'கம்பைல்' முயற்சியும் உன்னை இலக்கை நோக்கி நகர்த்துகிறது."},
        {39, "தமிழால் இணைவோம், தொழில்நுட்பத்தால் உயர்வோம்."},
    };
    // Positions count from 1, so position 39 reads index 38, and the table must hold at least 39
    // entries for this access to be valid.
    for (const auto& f : fixed) EXPECT_STREQ(PROVERBS[f.position - 1], f.text) << f.position;
}

TEST(Proverbs, AreDistinctSingleLinesWithTheirQuoteMarks) {
    std::set<std::string> seen;
    int openWithDoubleQuote = 0;
    int holdSingleQuotes = 0;
    for (const char* p : PROVERBS) {
        std::string text = p;
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(text.find('\n'), std::string::npos) << text;
        EXPECT_TRUE(seen.insert(text).second) << "twice: " << text;
        bool doubleQuoted = text.front() == '"';
        bool singleQuoted = text.find('\'') != std::string::npos;
        EXPECT_FALSE(doubleQuoted && singleQuoted) << text;
        openWithDoubleQuote += doubleQuoted;
        holdSingleQuotes += singleQuoted;
    }
    EXPECT_EQ(openWithDoubleQuote, 2);
    EXPECT_EQ(holdSingleQuotes, 2);
}

// Catches a pick range that is one short at either end.
TEST(Proverbs, PickerReachesEveryEntryAndNothingElse) {
    std::set<std::string> seen;
    for (int i = 0; i < 5000; ++i) {
        std::string picked = ErrorHandler::பொன்மொழி_பெறு();
        // The comparison is by content because `picked` is a std::string, so the picker may return
        // a copy of the text.
        ASSERT_NE(std::find(PROVERBS.begin(), PROVERBS.end(), picked), PROVERBS.end()) << picked;
        seen.insert(picked);
    }
    // Holds only if 5000 calls hit every entry at least once; a far larger table would need more
    // rounds.
    EXPECT_EQ(seen.size(), PROVERBS.size());
}

}  // namespace
