/* The element storage of lists, in both forms (value_kinds.h): growth, the
   switch from one kind held once to kind/payload pairs, and the operations
   that move whole runs of elements. Generated code reads and writes single
   elements itself and calls here for everything else. The header never
   moves; only the storage does, so every holder of a list sees each change. */

#include <stdint.h>
#include <string.h>

#include "../native/collector.h"
#include "value_kinds.h"

enum { FIRST_ROOM = 16 };

/* Storage with room for `words`: payloads alone are never scanned by the
   collector, nor cleared, as nothing reads past the count. */
static int64_t* new_storage(int64_t form, int64_t words) {
    int64_t bytes = words * (int64_t)sizeof(int64_t);
    return (int64_t*)(form == ZV_FORM_PAIRS ? zelvo_alloc(bytes) : zelvo_alloc_text(bytes));
}

/* Storage that came in the header's own allocation goes with the header. */
static const int64_t* inline_storage(const int64_t* list) { return list + ZV_TAG_WORD + ZV_LIST_HEADER_WORDS; }

static void drop_storage(int64_t* list, int64_t* storage) {
    if (storage != inline_storage(list)) zelvo_free_payloads(storage);
}

static void replace_storage(int64_t* list, int64_t form, int64_t room, int64_t* storage) {
    int64_t* old = zv_elements(list);
    list[ZV_ELEMENTS_WORD] = (int64_t)(intptr_t)storage;
    list[ZV_ROOM_WORD] = room;
    list[ZV_FORM_WORD] = form;
    drop_storage(list, old);
}

static int64_t grown_room(int64_t room, int64_t needed) {
    int64_t wanted = room * 2 > needed ? room * 2 : needed;
    return wanted < FIRST_ROOM ? FIRST_ROOM : wanted;
}

/* Every element becomes a pair, in one pass into new storage. */
void zelvo_list_to_pairs(int64_t* list) {
    int64_t form = list[ZV_FORM_WORD];
    if (form == ZV_FORM_PAIRS) return;
    int64_t count = list[ZV_COUNT_WORD];
    int64_t room = grown_room(list[ZV_ROOM_WORD], ZV_ELEMENT_WORDS * count);
    int64_t* pairs = new_storage(ZV_FORM_PAIRS, room);
    const int64_t* payloads = zv_elements(list);
    for (int64_t i = 0; i < count; ++i) {
        pairs[ZV_ELEMENT_WORDS * i] = form - 1;
        pairs[ZV_ELEMENT_WORDS * i + 1] = payloads[i];
    }
    replace_storage(list, ZV_FORM_PAIRS, room, pairs);
}

/* An append the generated code's quick path left: the list is full, empty,
   or of another form than the element. */
void zelvo_list_push(int64_t* list, int64_t kind, int64_t payload) {
    int64_t count = list[ZV_COUNT_WORD];
    int64_t form = list[ZV_FORM_WORD];
    int64_t wanted = zv_form_of_kind(kind);
    if (count == 0 && form != wanted) {
        /* An empty list takes the form of its first element, in fresh
           storage: payloads need none that is scanned, pairs must have it. */
        form = wanted;
        int64_t room = grown_room(0, zv_form_width(form));
        replace_storage(list, form, room, new_storage(form, room));
    } else if (form != wanted && form != ZV_FORM_PAIRS) {
        zelvo_list_to_pairs(list);
        form = ZV_FORM_PAIRS;
    }
    int64_t width = zv_form_width(form);
    int64_t needed = width * (count + 1);
    if (needed > list[ZV_ROOM_WORD]) {
        int64_t room = grown_room(list[ZV_ROOM_WORD], needed);
        int64_t* old = zv_elements(list);
        int64_t kept = width * count * (int64_t)sizeof(int64_t);
        if (form == ZV_FORM_PAIRS) {
            int64_t* storage = new_storage(form, room);
            if (kept) memcpy(storage, old, (size_t)kept);
            replace_storage(list, form, room, storage);
        } else {
            int64_t* storage = (int64_t*)zelvo_grow_payloads(list, old, kept, room * (int64_t)sizeof(int64_t),
                                                             old != inline_storage(list));
            list[ZV_ELEMENTS_WORD] = (int64_t)(intptr_t)storage;
            list[ZV_ROOM_WORD] = room;
        }
    }
    int64_t* storage = zv_elements(list);
    if (form == ZV_FORM_PAIRS) {
        storage[ZV_ELEMENT_WORDS * count] = kind;
        storage[ZV_ELEMENT_WORDS * count + 1] = payload;
    } else {
        storage[count] = payload;
    }
    list[ZV_COUNT_WORD] = count + 1;
}

/* Elements 0 … n/2 − 1 trade places with their mirror images. */
int64_t* zelvo_list_reverse(int64_t* list) {
    if (!list) return list;
    int64_t n = list[ZV_COUNT_WORD];
    int64_t width = zv_element_width(list);
    int64_t* storage = zv_elements(list);
    for (int64_t i = 0; i < n / 2; ++i)
        for (int64_t word = 0; word < width; ++word) {
            int64_t* left = storage + width * i + word;
            int64_t* right = storage + width * (n - 1 - i) + word;
            int64_t kept = *left;
            *left = *right;
            *right = kept;
        }
    return list;
}

/* A new list: the elements of the first, then those of the second, in the
   form they share, else as pairs. */
int64_t* zelvo_list_concat(int64_t* first, int64_t* second) {
    int64_t count_first = first[ZV_COUNT_WORD];
    int64_t count_second = second[ZV_COUNT_WORD];
    int64_t total = count_first + count_second;
    int64_t form = first[ZV_FORM_WORD];
    if (count_first == 0) form = second[ZV_FORM_WORD];
    else if (count_second > 0 && second[ZV_FORM_WORD] != form) form = ZV_FORM_PAIRS;
    int64_t width = zv_form_width(form);
    int64_t* raw = (int64_t*)zelvo_alloc(ZV_LIST_HEADER_WORDS * (int64_t)sizeof(int64_t));
    int64_t* joined = raw - ZV_TAG_WORD;
    int64_t room = width * total;
    int64_t* storage = new_storage(form, room > 0 ? room : 1);
    joined[ZV_TAG_WORD] = first[ZV_TAG_WORD];
    joined[ZV_COUNT_WORD] = total;
    joined[ZV_ROOM_WORD] = room;
    joined[ZV_ELEMENTS_WORD] = (int64_t)(intptr_t)storage;
    joined[ZV_FORM_WORD] = form;
    int64_t* to = storage;
    const int64_t* parts[2] = {first, second};
    for (int part = 0; part < 2; ++part) {
        const int64_t* from = parts[part];
        int64_t count = from[ZV_COUNT_WORD];
        if (from[ZV_FORM_WORD] == form) {
            if (count) memcpy(to, zv_elements(from), (size_t)(width * count) * sizeof(int64_t));
        } else {
            for (int64_t i = 0; i < count; ++i) {
                to[ZV_ELEMENT_WORDS * i] = zv_element_kind(from, i);
                to[ZV_ELEMENT_WORDS * i + 1] = zv_element_payload(from, i);
            }
        }
        to += width * count;
    }
    return joined;
}

/* The last element as a kind and payload; an empty list gives the integer 0. */
void zelvo_list_pop(int64_t* list, int64_t* out) {
    int64_t n = list[ZV_COUNT_WORD];
    if (n <= 0) {
        out[0] = ZV_INTEGER;
        out[1] = 0;
        return;
    }
    out[0] = zv_element_kind(list, n - 1);
    out[1] = zv_element_payload(list, n - 1);
    list[ZV_COUNT_WORD] = n - 1;
}

/* Elements after the index move down by one; an index outside the list
   changes nothing. */
void zelvo_list_remove_at(int64_t* list, int64_t index) {
    int64_t n = list[ZV_COUNT_WORD];
    if (index < 0 || index >= n) return;
    int64_t width = zv_element_width(list);
    int64_t* storage = zv_elements(list);
    memmove(storage + width * index, storage + width * (index + 1), (size_t)(width * (n - 1 - index)) * sizeof(int64_t));
    list[ZV_COUNT_WORD] = n - 1;
}

/* A new block: the header, then `room` words of storage in the same
   allocation, cleared; generated code and the text helpers fill it. */
int64_t* __tamil_block_alloc(int64_t room, int64_t tag, int64_t count) {
    int64_t header = zv_header_words(tag);
    int64_t* raw = (int64_t*)zelvo_alloc((room + header) * (int64_t)sizeof(int64_t));
    int64_t* block = raw - ZV_TAG_WORD;
    block[ZV_TAG_WORD] = tag;
    block[ZV_COUNT_WORD] = count;
    block[ZV_ROOM_WORD] = room;
    block[ZV_ELEMENTS_WORD] = (int64_t)(intptr_t)(raw + header);
    return block;
}

/* The block's storage once it has `needed` words of room: the same storage,
   or new storage with at least twice the room, which the header then points
   to (a map's pairs: scanned, as they hold key texts). */
int64_t* __tamil_block_reserve(int64_t* block, int64_t needed) {
    int64_t room = block[ZV_ROOM_WORD];
    int64_t* storage = zv_elements(block);
    if (needed <= room) return storage;
    int64_t grown = grown_room(room, needed);
    int64_t* moved = (int64_t*)zelvo_alloc(grown * (int64_t)sizeof(int64_t));
    memcpy(moved, storage, (size_t)room * sizeof(int64_t));
    block[ZV_ELEMENTS_WORD] = (int64_t)(intptr_t)moved;
    block[ZV_ROOM_WORD] = grown;
    return moved;
}
