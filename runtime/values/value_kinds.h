#ifndef ZELVO_VALUE_KINDS_H
#define ZELVO_VALUE_KINDS_H

/* What a value is at run time, shared by generated code and the runtimes.
   Where the compiler cannot know a value's kind (list and map elements,
   fields, parameters, results) the value is two 64-bit words: its kind and
   its payload. The payload is the integer itself, a decimal's IEEE bits, 0
   or 1 for a boolean, or an address. Kind 0 is the integer, so zero-filled
   memory holds the integer 0. A structure's kind is ZV_STRUCTURE plus the
   structure's position among the program's structures by name. */

#define ZV_INTEGER 0
#define ZV_DECIMAL 1
#define ZV_BOOLEAN 2
#define ZV_TEXT 3
#define ZV_LIST 4
#define ZV_MAP 5
#define ZV_DATE 6
#define ZV_FUNCTION 7
#define ZV_STRUCTURE 16

/* The language's name of each kind, as the type-name builtin gives it; a
   kind from ZV_STRUCTURE on is an object. */
#define ZV_KIND_NAMES \
    {"எண்", "தசம_எண்", "நிலை", "உரை", "பட்டியல்", "அகராதி", "நேரம்", "செயல்"}
#define ZV_OBJECT_NAME "பொருள்"

/* A list or map is a fixed header for its whole life: every name, element
   and field that holds it holds the header's address, and growth moves only
   the elements. In 64-bit words from the value (the address of the count):
     -1  tag ("~LIST_ZV" or "~MAPS_ZV")
      0  count: elements, or pairs of a map
      1  room: words of element storage
      2  address of the element storage (0 for a list a literal made empty)
      3  element form: ZV_FORM_PAIRS, or one kind held once for every element
      4  a map's key index (runtime/native/map_index.c); a list has no such word
   In the pair form list element i has its kind at word 2i and its payload at
   2i + 1 of the storage; map pair i has its key text at 3i, its kind at
   3i + 1 and its payload at 3i + 2. A list whose elements are all integers,
   all decimals or all booleans holds only payloads, element i at word i, and
   its form is that kind plus 1 (ZV_FORM_INTEGERS …); its storage holds no
   addresses. The first element of another kind turns the whole list into
   pairs, in new storage, the header staying where it is. An empty list takes
   the form of its first element. Maps are always pairs. A new block's
   storage follows its header in the same allocation (a list's header is one
   word shorter than a map's: a node of two children then fits the
   collector's 80-byte size, a leaf its 48-byte one). */
#define ZV_COUNT_WORD 0
#define ZV_ROOM_WORD 1
#define ZV_ELEMENTS_WORD 2
#define ZV_FORM_WORD 3
#define ZV_INDEX_WORD 4
#define ZV_TAG_WORD (-1)
/* The tags "~LIST_ZV" and "~MAPS_ZV", first character in the most significant byte. */
#define ZV_LIST_TAG ((int64_t)0x7E4C4953545F5A56LL)
#define ZV_MAP_TAG ((int64_t)0x7E4D4150535F5A56LL)
#define ZV_LIST_HEADER_WORDS 5 /* tag to form */
#define ZV_MAP_HEADER_WORDS 6  /* tag to index */
#define ZV_FORM_PAIRS 0
#define ZV_FORM_INTEGERS (ZV_INTEGER + 1)
#define ZV_FORM_DECIMALS (ZV_DECIMAL + 1)
#define ZV_FORM_BOOLEANS (ZV_BOOLEAN + 1)
#define ZV_ELEMENT_WORDS 2
#define ZV_PAIR_WORDS 3

#include <stdint.h>

/* Words before a new block's own storage, by its tag. */
static inline int64_t zv_header_words(int64_t tag) {
    return tag == ZV_MAP_TAG ? ZV_MAP_HEADER_WORDS : ZV_LIST_HEADER_WORDS;
}

static inline int64_t* zv_elements(const int64_t* block) {
    return (int64_t*)(intptr_t)block[ZV_ELEMENTS_WORD];
}

/* The form a list of nothing but `kind` keeps, or ZV_FORM_PAIRS. */
static inline int64_t zv_form_of_kind(int64_t kind) {
    return kind >= ZV_INTEGER && kind <= ZV_BOOLEAN ? kind + 1 : ZV_FORM_PAIRS;
}

/* Element i of a list, whatever its form. */
static inline int64_t zv_element_kind(const int64_t* list, int64_t i) {
    int64_t form = list[ZV_FORM_WORD];
    return form == ZV_FORM_PAIRS ? zv_elements(list)[ZV_ELEMENT_WORDS * i] : form - 1;
}

static inline int64_t zv_element_payload(const int64_t* list, int64_t i) {
    return list[ZV_FORM_WORD] == ZV_FORM_PAIRS ? zv_elements(list)[ZV_ELEMENT_WORDS * i + 1] : zv_elements(list)[i];
}

/* Words each element takes in the storage of a list of that form. */
static inline int64_t zv_form_width(int64_t form) { return form == ZV_FORM_PAIRS ? ZV_ELEMENT_WORDS : 1; }

static inline int64_t zv_element_width(const int64_t* list) { return zv_form_width(list[ZV_FORM_WORD]); }

#endif
