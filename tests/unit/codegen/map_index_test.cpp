// The native runtime's key index of a map: it must give the first pair of a
// key whatever the key's length, while pairs are appended past each growth of
// the table, and rebuild itself when a header carries a table not its own.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/native/collector.h"
#include "runtime/values/value_kinds.h"

extern "C" int64_t zelvo_map_find(int64_t* map, const char* key);

namespace {

// A map header (value_kinds.h) over pairs whose keys live in `keys`. The
// header is the collector's, as its table is, so the table stays reachable.
struct TestMap {
    int64_t* words = static_cast<int64_t*>(zelvo_alloc(ZV_MAP_HEADER_WORDS * sizeof(int64_t)));
    std::vector<int64_t> pairs;
    std::vector<std::string> keys;

    explicit TestMap(std::size_t room) {
        pairs.reserve(ZV_PAIR_WORDS * room);
        keys.reserve(room);
    }
    int64_t* map() { return words - ZV_TAG_WORD; }
    void append(const std::string& key) {
        keys.push_back(key);
        pairs.insert(pairs.end(), {static_cast<int64_t>(reinterpret_cast<intptr_t>(keys.back().c_str())), 0, 0});
        map()[ZV_COUNT_WORD] = static_cast<int64_t>(keys.size());
        map()[ZV_ELEMENTS_WORD] = static_cast<int64_t>(reinterpret_cast<intptr_t>(pairs.data()));
    }
    int64_t find(const std::string& key) { return zelvo_map_find(map(), key.c_str()); }
};

// Keys of every length from 0 to 20 bytes, sharing long prefixes and
// differing in one byte at either end, so each tail of the hash is used.
std::vector<std::string> lookalikeKeys() {
    std::vector<std::string> keys;
    for (std::size_t length = 0; length <= 20; ++length)
        for (char last : {'a', 'b', 'c'}) {
            std::string key(length, 'x');
            if (length > 0) key.back() = last;
            if (length > 1 && last == 'c') key.front() = 'y';
            if (length > 0 || last == 'a') keys.push_back(key);
        }
    keys.push_back("சொல்");
    keys.push_back("சொல்்");
    return keys;
}

TEST(MapIndex, FindsEveryKeyAcrossGrowthAndNoneMissing) {
    std::vector<std::string> keys = lookalikeKeys();
    for (int i = 0; i < 3000; ++i) keys.push_back("k" + std::to_string(i));
    TestMap map(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        map.append(keys[i]);
        // Looking up after each append makes the table catch up and grow in steps.
        ASSERT_EQ(map.find(keys[i]), static_cast<int64_t>(i)) << keys[i];
        ASSERT_EQ(map.find(keys[i / 2]), static_cast<int64_t>(i / 2)) << keys[i / 2];
    }
    for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_EQ(map.find(keys[i]), static_cast<int64_t>(i)) << keys[i];
    for (const char* missing : {"k3000", "xxxxd", "k", "zz", "சொ"}) EXPECT_EQ(map.find(missing), -1) << missing;
    EXPECT_EQ(zelvo_map_find(map.map(), nullptr), -1);
}

TEST(MapIndex, AKeyWrittenTwiceGivesItsFirstPair) {
    TestMap map(64);
    for (int i = 0; i < 30; ++i) map.append("k" + std::to_string(i % 20));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(map.find("k" + std::to_string(i)), i);
}

// Keys around the length a slot can keep (255 bytes) that differ only in
// length or in their last byte, looked up from every alignment: the length
// is read by aligned blocks and the bytes by overlapping words.
TEST(MapIndex, LongKeysAndKeysAtEveryAlignment) {
    std::vector<std::string> keys;
    for (std::size_t length : {7, 8, 9, 15, 16, 17, 253, 254, 255, 256, 300})
        for (char last : {'a', 'b'}) keys.push_back(std::string(length - 1, 'x') + last);
    for (int i = 0; i < 20; ++i) keys.push_back("k" + std::to_string(i));
    TestMap map(keys.size());
    for (const std::string& key : keys) map.append(key);
    std::vector<char> buffer(512 + 16);
    for (std::size_t i = 0; i < keys.size(); ++i)
        for (std::size_t offset = 0; offset < 16; ++offset) {
            std::memcpy(buffer.data() + offset, keys[i].c_str(), keys[i].size() + 1);
            ASSERT_EQ(zelvo_map_find(map.map(), buffer.data() + offset), static_cast<int64_t>(i))
                << keys[i].size() << " bytes at " << offset;
        }
    for (const std::string& missing : {std::string(257, 'x'), std::string(255, 'x'), std::string(299, 'x') + "c"})
        EXPECT_EQ(map.find(missing), -1) << missing.size();
}

// A header copied from a larger map brings a table covering more pairs than
// it has: the table is built again for this one.
TEST(MapIndex, ATableCoveringMorePairsIsBuiltAgain) {
    TestMap large(100), small(100);
    for (int i = 0; i < 100; ++i) large.append("a" + std::to_string(i));
    ASSERT_EQ(large.find("a99"), 99);
    for (int i = 0; i < 50; ++i) small.append("b" + std::to_string(i));
    small.map()[ZV_INDEX_WORD] = large.map()[ZV_INDEX_WORD];
    EXPECT_EQ(small.find("b49"), 49);
    EXPECT_EQ(small.find("a10"), -1);
}

}  // namespace
