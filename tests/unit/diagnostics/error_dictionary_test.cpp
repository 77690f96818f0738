#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "diagnostics/error_dictionary.h"

namespace {

struct ExactEntry {
    const char* code;
    const char* message;
    const char* fix;  // nullptr: our own text, only required to be non-empty
};

// Entries whose bytes are easy to get wrong: a double space (101), quote marks
// inside the text (102, 103, 402), a trailing space (301), a space before the
// full stop (402).
const ExactEntry EXACT_ENTRIES[] = {
    {"ஸெவோ-101",
     "அடையாளம் தெரியாத குறியீடு கண்டறியப்பட்டது.",
     "நம்ம மொழியில் அனுமதிக்கப்பட்ட குறியீடுகளை  மட்டும் பயன்படுத்து"},
    {"ஸெவோ-102",
     "சரத்தை (String) நிறைவு செய்யும் '\"' விடுபட்டுள்ளது.",
     "வரியின் இறுதியில் ஒரு இரட்டை மேற்கோள் குறியைச் சேர்த்துச் சரி செய்!"},
    {"ஸெவோ-103",
     "எழுத்தை (Char) நிறைவு செய்யும் ''' விடுபட்டுள்ளது.",
     "ஒற்றை மேற்கோள் குறியை முறையாக மூடினால் எல்லாம் சரியாகும்."},
    {"ஸெவோ-202",
     "எதிர்பார்க்கப்பட்ட ':' விடுபட்டுள்ளது.",
     "ஒரு பிளாக்கைத் தொடங்கும் முன் அல்லது நிபந்தனைக்குப் பிறகு ':' வை."},
    {"ஸெவோ-272",
     "பெற்றோர் கட்டமைப்பு இல்லை.",
     "நீ குறிப்பிட்ட 'கட்டமைப்பு' எங்கும் வரையறுக்கப்படல."},
    {"ஸெவோ-301",
     "பூஜ்ஜியத்தால் வகுக்க முயற்சி ",
     nullptr},
    {"ஸெவோ-399",
     "அறியப்படாத பிழை (Unknown Error).",
     "ஏதோ ஒன்னு தப்பா ஆகிடுச்சு கோடை ஒருவாட்டி ஆழமா செக் பண்ணு!"},
    {"ஸெவோ-402",
     "வலைதளப் பண்புப் பிழை .",
     "இணைய_தலைப்பு மற்றும் சின்னம் ஆகியவற்றுக்கு உரை (String) வடிவில் மட்டுமே மதிப்பளிக்க வேண்டும்! எண்களைக் கொடுக்கக்கூடாது ( \"தலைப்பு\" என இரட்டை மேற்கோள் குறிக்குள் தரவும்)."},
};

TEST(ErrorDictionary, SampleEntriesMatchByteForByte) {
    for (const auto& entry : EXACT_ENTRIES) {
        SCOPED_TRACE(entry.code);
        auto found = பிழை_அகராதி.find(entry.code);
        ASSERT_NE(found, பிழை_அகராதி.end());
        EXPECT_EQ(found->second.செய்தி, entry.message);
        if (entry.fix)
            EXPECT_EQ(found->second.தீர்வு, entry.fix);
        else
            EXPECT_FALSE(found->second.தீர்வு.empty());
    }
}

std::vector<std::string> codesInRanges(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<std::string> codes;
    for (auto [first, last] : ranges)
        for (int n = first; n <= last; ++n) codes.push_back("ஸெவோ-" + std::to_string(n));
    return codes;
}

// Every code that exists, whether some stage raises it or not.
const std::vector<std::string> ALL_CODES = codesInRanges({
    {101, 115}, {117, 118},
    {201, 212}, {221, 225}, {231, 234}, {241, 244}, {251, 254}, {261, 263}, {271, 273},
    {281, 282}, {291, 292},
    {301, 305}, {311, 315}, {321, 325}, {331, 335}, {341, 344}, {351, 354}, {361, 363},
    {371, 372}, {381, 382}, {399, 399},
    {401, 402},
});

TEST(ErrorDictionary, HoldsExactlyTheKnownCodes) {
    EXPECT_EQ(பிழை_அகராதி.size(), 94u);
    EXPECT_EQ(ALL_CODES.size(), 94u);
    for (const auto& code : ALL_CODES) {
        SCOPED_TRACE(code);
        auto found = பிழை_அகராதி.find(code);
        ASSERT_NE(found, பிழை_அகராதி.end());
        // The report prints both texts on one line each.
        EXPECT_FALSE(found->second.செய்தி.empty());
        EXPECT_FALSE(found->second.தீர்வு.empty());
        EXPECT_EQ(found->second.செய்தி.find('\n'), std::string::npos);
        EXPECT_EQ(found->second.தீர்வு.find('\n'), std::string::npos);
    }
}

TEST(ErrorDictionary, FindsNothingWithoutTheExactCodeText) {
    const char* misses[] = {
        "ஸெவோ-116",   // a gap in the lexical codes
        "ஸெவோ-404",   // used by the web build's own message, never looked up
        "101",         // the number alone
        "ZELVO-101",   // another prefix
        "ஸெவோ101",    // no hyphen
        "ஸெவோ-101 ",  // trailing space
        "ஸெவோ-௧௦௧",   // Tamil digits
        "",
    };
    for (const char* code : misses) EXPECT_EQ(பிழை_அகராதி.count(code), 0u) << code;
}

TEST(ErrorDictionary, SameMessageForMissingParentWithDifferentFixes) {
    const auto& parser = பிழை_அகராதி.at("ஸெவோ-272");
    const auto& codegen = பிழை_அகராதி.at("ஸெவோ-323");
    EXPECT_EQ(parser.செய்தி, codegen.செய்தி);
    EXPECT_NE(parser.தீர்வு, codegen.தீர்வு);
}

}  // namespace
