/*
 * Turns a widget's stored alignment value or a source word into a pair of axis factors by table
 * lookup, and settles the height by which a text child is aligned.
 */
#include "codegen/widgets/alignment.h"

#include "codegen/widgets/measure_support.h"

namespace widgets {

namespace {

struct AlignmentWord {
    const char* word;
    AlignmentPair pair;
};

// Indexed by the alignment value minus 1.
const AlignmentPair ALIGNMENT_OFFSETS[] = {
    {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1},
};

const AlignmentWord POSITION_WORDS[] = {
    {"மேல்_இடது", {-1, -1}}, {"மேல்_மையம்", {0, -1}}, {"மேல்_வலது", {1, -1}},
    {"மைய_இடது", {-1, 0}},   {"மையம்", {0, 0}},        {"மைய_வலது", {1, 0}},
    {"கீழ்_இடது", {-1, 1}},  {"கீழ்_மையம்", {0, 1}},   {"கீழ்_வலது", {1, 1}},
};

const AlignmentWord EDGE_WORDS[] = {
    {"இடது", {-1, 0}}, {"வலது", {1, 0}}, {"மேல்", {0, -1}}, {"கீழ்", {0, 1}},
};

template <std::size_t N>
bool lookUp(const AlignmentWord (&table)[N], const std::string& word, AlignmentPair& pair) {
    for (const AlignmentWord& row : table)
        if (word == row.word) {
            pair = row.pair;
            return true;
        }
    // A miss leaves `pair` as it was, so a caller can load a default first and ignore the result.
    return false;
}

}  // namespace

AlignmentPair alignmentOffsets(const WidgetNode& node) {
    auto value = static_cast<int>(node.alignment);
    // Value 4 reads index 3, the centre; 0 and 9 are stopped before they could index outside the
    // table.
    if (value < 1 || value > 8) return {-1, -1};
    return ALIGNMENT_OFFSETS[value - 1];
}

bool boxAlignmentWord(const std::string& word, AlignmentPair& pair) { return lookUp(POSITION_WORDS, word, pair); }

bool lineAlignmentWord(const std::string& word, AlignmentPair& pair) {
    return lookUp(EDGE_WORDS, word, pair) || lookUp(POSITION_WORDS, word, pair);
}

float textHeightOf(const WidgetNode& child, float measured) {
    if (child.type != "உரை") return measured;
    float size = textFontSize(child);
    // At font size 20 an estimate of 30 becomes 28, while 40, above the limit of 32, stays 40.
    return measured > 1.6f * size ? measured : 1.4f * size;
}

}  // namespace widgets
