#pragma once

// The words of one source text that the lexer has already checked, keyed by
// their bytes in that text. Every word of the text is looked up here, so it
// is an open-addressing table rather than a node-based map.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "lexer/token.h"
#include "lexer/word_hash.h"

struct KnownWord {
    TokenType kind = TokenType::IDENTIFIER;
    // Some word of the vocabulary begins with this one, so it and the next
    // word could be a keyword split by a blank.
    bool mayJoin = false;
};

class KnownWords {
public:
    // Null for a word not met before.
    const KnownWord* find(std::string_view word) const {
        if (slots.empty()) return nullptr;
        const uint64_t hash = WordHash{}(word);
        const std::size_t mask = slots.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = slots[at];
            if (!slot.text) return nullptr;
            if (slot.hash == hash && slot.length == word.size() && std::memcmp(slot.text, word.data(), word.size()) == 0)
                return &slot.known;
        }
    }

    // `word` must stay valid as long as the table and must not be empty.
    void add(std::string_view word, KnownWord known) {
        if ((count + 1) * 2 > slots.size()) grow();
        place(Slot{word.data(), word.size(), WordHash{}(word), known});
        ++count;
    }

private:
    struct Slot {
        const char* text = nullptr;  // null: a free slot
        std::size_t length = 0;
        uint64_t hash = 0;
        KnownWord known;
    };
    std::vector<Slot> slots;  // a power of two in size, at most half full
    std::size_t count = 0;

    void place(const Slot& entry) {
        const std::size_t mask = slots.size() - 1;
        std::size_t at = entry.hash & mask;
        while (slots[at].text) at = (at + 1) & mask;
        slots[at] = entry;
    }

    void grow() {
        std::vector<Slot> old = std::move(slots);
        slots.assign(old.empty() ? 256 : old.size() * 2, Slot{});
        for (const Slot& slot : old)
            if (slot.text) place(slot);
    }
};
