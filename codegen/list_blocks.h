#pragma once

// The layout of list and map blocks as the list operations see it: a fixed
// header (runtime/values/value_kinds.h) that every holder of the list shares,
// and element storage that the header points to and that alone moves when
// the list grows. Elements and map values are pairs of kind and payload
// (value_model.h).

#include <cstdint>

#include "codegen/value_model.h"

namespace listblocks {

// Word positions relative to the value (the address of the count word).
inline constexpr int64_t kTagWord = ZV_TAG_WORD;
inline constexpr int64_t kRoomWord = ZV_ROOM_WORD;
inline constexpr int64_t kElementsWord = ZV_ELEMENTS_WORD;
// The header, before the storage of a new block: tag to form, or to index for a map.
inline constexpr int64_t kListHeaderWords = ZV_LIST_HEADER_WORDS;
inline constexpr int64_t kMapHeaderWords = ZV_MAP_HEADER_WORDS;

// Run-time messages of the list operations (printed after "🚨 ", or handed
// to the catch variable).
inline constexpr const char* kOutOfRange = "ஸெவோ-305: பட்டியலின் எல்லை மீறிய குறியீடு!";
inline constexpr const char* kNotList = "ஸெவோ-303: பட்டியல் எதிர்பார்க்கப்பட்டது (Type Mismatch)!";
inline constexpr const char* kNotMap = "ஸெவோ-303: அகராதி எதிர்பார்க்கப்பட்டது (Type Mismatch)!";
inline constexpr const char* kNotCollection =
    "ஸெவோ-303: பட்டியல் அல்லது அகராதி எதிர்பார்க்கப்பட்டது (Type Mismatch)!";
inline constexpr const char* kNoLength = "ஸெவோ-303: நீளம் இல்லாத மதிப்பு (Type Mismatch)!";
inline constexpr const char* kKeyNotText = "ஸெவோ-303: அகராதி சாவி (Map Key) உரையாக இருக்க வேண்டும்!";

// Internal helpers: the first two built with the runtime (list_storage.c),
// the others emitted into every module.
inline constexpr const char* kBlockAlloc = "__tamil_block_alloc";      // ptr (i64 room, i64 tag, i64 count)
inline constexpr const char* kBlockReserve = "__tamil_block_reserve";  // ptr storage (ptr block, i64 words needed)
inline constexpr const char* kListPush = "__tamil_list_push";          // void (ptr list, i64 kind, i64 payload)
inline constexpr const char* kMapFind = "__tamil_map_find";            // i64 (ptr map, ptr key): pair or -1
inline constexpr const char* kIndexedMapFind = "zelvo_map_find";       // the same, in the native runtime
// ptr list (ptr text, ptr delimiter): split cutting a text nothing else holds,
// native only; built with the runtime (text_pieces.c).
inline constexpr const char* kSplitFresh = "__tamil_str_split_fresh";

}  // namespace listblocks
