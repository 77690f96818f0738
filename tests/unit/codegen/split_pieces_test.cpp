// The runtime's split, called directly, against a plain search for the
// delimiter: texts whose delimiters fall on either side of the 64-byte blocks
// it scans, runs of delimiters long enough to fill its byte counters, UTF-8,
// delimiters of several bytes, and a list of pieces of several megabytes. A
// copied text stays as it was.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/native/collector.h"
#include "runtime/values/value_kinds.h"

extern "C" int64_t* __tamil_str_split(const char* text, const char* delimiter);
extern "C" int64_t* __tamil_str_split_fresh(char* text, const char* delimiter);

namespace {

std::vector<std::string> expectedPieces(const std::string& text, const std::string& delimiter) {
    if (delimiter.empty()) return {text};
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at = text.find(delimiter); at != std::string::npos; at = text.find(delimiter, from)) {
        pieces.push_back(text.substr(from, at - from));
        from = at + delimiter.size();
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

std::vector<std::string> pieces(const int64_t* list) {
    std::vector<std::string> texts;
    EXPECT_EQ(list[ZV_FORM_WORD], ZV_FORM_PAIRS);
    EXPECT_GE(list[ZV_ROOM_WORD], ZV_ELEMENT_WORDS * list[ZV_COUNT_WORD]);
    for (int64_t i = 0; i < list[ZV_COUNT_WORD]; ++i) {
        EXPECT_EQ(zv_element_kind(list, i), ZV_TEXT);
        texts.emplace_back(reinterpret_cast<const char*>(static_cast<intptr_t>(zv_element_payload(list, i))));
    }
    return texts;
}

// `text` of `length` bytes of 'x' with the delimiter at every place in `places`.
std::string withDelimiters(std::size_t length, const std::vector<std::size_t>& places, char delimiter = ' ') {
    std::string text(length, 'x');
    for (std::size_t place : places)
        if (place < length) text[place] = delimiter;
    return text;
}

struct Case {
    std::string text;
    std::string delimiter;
};

std::vector<Case> cases() {
    std::vector<Case> all = {{"", " "}, {" ", " "}, {"abc", ""}, {"அ  ஆஇ ", " "}, {"அஆஇஆ", "ஆ"},
                             {"a::b:::c::", "::"}, {"aaaa", "aa"}, {"கக்க", "க்"}};
    for (std::size_t length : {1, 15, 16, 17, 63, 64, 65, 127, 128, 129, 200})
        for (std::vector<std::size_t> places : std::vector<std::vector<std::size_t>>{
                 {}, {0}, {length - 1}, {62, 63, 64, 65}, {15, 16, 31, 32, 127, 128}, {63}, {64}, {128}})
            all.push_back({withDelimiters(length, places), " "});
    std::vector<std::size_t> every_third;
    for (std::size_t place = 0; place < 1000; place += 3) every_third.push_back(place);
    all.push_back({withDelimiters(1000, every_third, ','), ","});
    // More delimiters than a byte counter holds, in every lane.
    all.push_back({std::string(20000, ' '), " "});
    all.push_back({std::string(20000, ' ') + "x", " "});
    // A list big enough to be placed on 2 MiB pages.
    std::string words;
    for (int i = 0; words.size() < (3u << 20); ++i) words += "w" + std::to_string(i % 1000) + " ";
    all.push_back({words, " "});
    return all;
}

TEST(SplitPieces, MatchesAPlainSearchForEveryDelimiterPlace) {
    for (const Case& c : cases()) {
        std::vector<std::string> expected = expectedPieces(c.text, c.delimiter);
        EXPECT_EQ(pieces(__tamil_str_split(c.text.c_str(), c.delimiter.c_str())), expected)
            << "[" << c.text << "] by [" << c.delimiter << "]";
        char* fresh = static_cast<char*>(zelvo_alloc_text(static_cast<int64_t>(c.text.size()) + 1));
        std::memcpy(fresh, c.text.c_str(), c.text.size() + 1);
        EXPECT_EQ(pieces(__tamil_str_split_fresh(fresh, c.delimiter.c_str())), expected)
            << "fresh [" << c.text << "] by [" << c.delimiter << "]";
    }
}

TEST(SplitPieces, ACopiedTextAndMissingOnesStayAsTheyWere) {
    const std::string text = "அ b  c";
    std::string kept = text;
    pieces(__tamil_str_split(kept.c_str(), " "));
    EXPECT_EQ(kept, text);
    EXPECT_EQ(pieces(__tamil_str_split(nullptr, " ")), std::vector<std::string>{""});
    EXPECT_EQ(pieces(__tamil_str_split_fresh(nullptr, " ")), std::vector<std::string>{""});
    EXPECT_EQ(pieces(__tamil_str_split("a b", nullptr)), std::vector<std::string>{"a b"});
}

}  // namespace
