#pragma once

// The layout values that measurement and drawing must agree on. A wrap, a
// list or a grid places its children by these numbers, and its parent sizes
// it by the same numbers; when the two differed, siblings overlapped. Both
// sides read them from here and nowhere else.

#include <vector>

#include "parser/ast.h"

namespace widgets {

struct LayoutDefaults {
    // wrap: children flow into lines no wider than the limit
    float wrapLineLimit = 680.0f;
    float wrapChildWidth = 80.0f;   // a child with no static width
    float wrapChildHeight = 34.0f;  // a child with no static height
    float wrapGap = 10.0f;
    float wrapLineGap = 10.0f;
    // list and carousel
    float listGap = 8.0f;
    float verticalListChildHeight = 52.0f;
    float horizontalListChildWidth = 250.0f;
    float horizontalListChildHeight = 360.0f;
    // grid
    int gridColumns = 2;
    float gridGap = 12.0f;
    float gridCellHeight = 120.0f;  // cells whose children have no static height
    float gridCellWidth = 160.0f;   // the width an aspect ratio divides when none is known
};

inline constexpr LayoutDefaults LAYOUT{};

using KeyChain = std::vector<const char*>;

// Key chains: the first key present decides.
inline const KeyChain WRAP_LIMIT_KEYS = {"அகலம்", "style_அகலம்"};
inline const KeyChain WRAP_LINE_GAP_KEYS = {"வரி_இடைவெளி", "செங்குத்து_இடைவெளி"};
inline const KeyChain GRID_COLUMN_KEYS = {"குறுக்கு_எண்ணிக்கை", "நெடுவரிசைகள்", "வரிசை_எண்ணிக்கை", "cols",
                                          "crossAxisCount"};
inline const KeyChain GRID_COLUMN_GAP_KEYS = {"குறுக்கு_இடைவெளி", "crossAxisSpacing", "h_gap", "கி_இவெ",
                                              "இடைவெளி", "spacing"};
inline const KeyChain GRID_ROW_GAP_KEYS = {"முதன்மை_இடைவெளி", "வரிசை_இடைவெளி", "செங்குத்து_இடைவெளி",
                                           "mainAxisSpacing", "v_gap", "நெ_இவெ", "இடைவெளி", "spacing"};
inline const KeyChain GRID_PADDING_KEYS = {"திண்டு", "உள்_இவெ", "padding"};
inline const KeyChain GRID_RATIO_KEYS = {"விகிதம்", "விகிதாச்சாரம்", "aspectRatio"};
inline const KeyChain GRID_CELL_HEIGHT_KEYS = {"கட்டம்_உயரம்", "cellHeight"};

// The grid's column count: a whole number below 2 gives one column.
int gridColumns(const WidgetNode& node);
// Whether a list or carousel runs sideways: its type, unless "திசை" says.
bool listIsHorizontal(const WidgetNode& node);
bool isCarouselType(const std::string& type);
// Page dots: on by default for the carousel names only.
bool listShowsDots(const WidgetNode& node);

}  // namespace widgets
