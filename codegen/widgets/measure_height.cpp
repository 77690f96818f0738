// How tall a widget subtree will be drawn, estimated from the tree alone.

#include <algorithm>
#include <cmath>

#include "codegen/widgets/measure_support.h"

namespace widgets {

namespace {

// Lines of 1.4 times the font size (1.15 from 36 up); written line breaks
// count, and a long single line is estimated to wrap at 500 or 600 pixels.
float textHeight(const WidgetNode& node) {
    // The size is resolved first because the line height, the per-character width and the wrapping
    // width all depend on it.
    float size = textFontSize(node);
    float line = size * (size < 36.0f ? 1.4f : 1.15f);
    const StringLiteral* literal = firstStringProperty(node);
    std::string text = literal ? literal->text() : "";
    // A widget with no string property and one holding an empty string both count as a single
    // line.
    if (text.empty()) return line;
    // One more than the number of breaks: a text with two '\n' has three lines. The return below
    // skips the wrapping estimate, so a long line inside a broken text still counts as one.
    long lines = 1 + std::count(text.begin(), text.end(), '\n');
    if (lines >= 2) return line * static_cast<float>(lines);
    int count = characterCount(text);
    // Fewer than 36 characters is taken as one line whatever the font size. At size 40, 35
    // characters come to 770, past the 600 limit, and still give one line.
    if (count < 36) return line;
    float width = (size * 0.55f) * static_cast<float>(count);
    float wrapAt = size < 36.0f ? 500.0f : 600.0f;
    // At size 16, 100 characters come to 100 * 8.8 = 880; 880 / 500 rounds up to 2 lines of 22.4,
    // so the height is 44.8.
    return width > wrapAt ? line * std::ceil(width / wrapAt) : line;
}

// Only a boolean literal counts; a string or a computed expression is false. A null value is false
// too, since dynamic_cast of null gives null.
bool isTrueWord(const Expression* value) {
    auto* flag = dynamic_cast<const BooleanLiteral*>(value);
    return flag && (flag->value == "மெய்" || flag->value == "true");
}

// Closed it is one line; open, its list of items hangs below.
float bottomLineHeight(const WidgetNode& node) {
    // The plain key wins over the style key here, the reverse of most control rows in
    // HEIGHT_KINDS. The order is spelled out because the table row for this type lists no keys.
    float closed = numberProperty(node, "உயரம்").value_or(numberProperty(node, "style_உயரம்").value_or(44.0f));
    // The second spelling is looked at only when the first is absent. A first key that is present
    // but false keeps the widget closed, whatever the second says.
    const char* openKey = hasProperty(node, "திறந்தது") ? "திறந்தது" : "விரிந்தது";
    if (!isTrueWord(propertyValue(node, openKey))) return closed;
    auto* items = dynamic_cast<const ListLiteral*>(propertyValue(node, "உருப்படிகள்"));
    if (!items) return closed;
    // With the default 44 and three items: 44 + 6 + 3 * 38 + 16 = 180. An open but empty list
    // still adds 22.
    return (closed + 6.0f) + (38.0f * static_cast<float>(items->elements.size()) + 16.0f);
}

// The mark is never lower than 24, even if its size key asks for less, and the first child can
// only raise the result: a size of 18 with a child of 30 gives 30, with a child of 20 gives 24.
float markHeight(const WidgetNode& node, const char* sizeKey) {
    float mark = std::max(numberProperty(node, sizeKey).value_or(24.0f), 24.0f);
    if (node.children.empty()) return mark;
    float child = firstChildHeight(node);
    return child > mark ? child : mark;
}

float checkboxHeight(const WidgetNode& node) { return markHeight(node, "பெட்டி_அளவு"); }
float radioHeight(const WidgetNode& node) { return markHeight(node, "வட்ட_அளவு"); }

// Runs only after the button's own size keys have failed to decide in measureByTable, so those win
// over a style child. A style child without a numeric height is passed over and the next one is
// tried.
float buttonHeight(const WidgetNode& node) {
    for (const auto& child : node.children)
        if (const WidgetNode* style = asWidget(child.get()); style && style->type == "பொ_பாணி")
            if (auto height = numberProperty(*style, "உயரம்")) return *height;
    return 40.0f;
}

float switchHeight(const WidgetNode& node) {
    return node.children.empty() ? 28.0f : std::max(firstChildHeight(node), 28.0f);
}

float listTileHeight(const WidgetNode& node) {
    // Only the presence of a subtitle key matters; its value is not read. The loop accepts each
    // spelling.
    for (const char* key : {"துணைத்தலைப்பு", "துணைத்_தலைப்பு", "விளக்கம்"})
        if (hasProperty(node, key)) return 68.0f;
    return 52.0f;
}

// Children overlap, so the result is the furthest bottom edge and not a sum: a child 50 high moved
// down by 20 needs 70. Starting from 0 keeps a negative offset from making the whole stack
// negative.
float stackHeight(const WidgetNode& node) {
    float tallest = 0.0f;
    for (const auto& child : node.children) {
        float height = measureHeight(child.get());
        if (const WidgetNode* widget = asWidget(child.get()))
            height += numberProperty(*widget, "நகர்வு_Y").value_or(0.0f);
        tallest = std::max(tallest, height);
    }
    return tallest;
}

// Returning 0 and returning nothing differ: 0 ends the caller's search with "no static height",
// while an empty result lets the caller try its next source.
std::optional<float> boxHeightKey(const WidgetNode& node, const char* key) {
    if (isPercentProperty(node, key)) return 0.0f;
    return numberProperty(node, key);
}

// Sources are tried in a fixed order: a style child, the box's own keys, then the children. The
// table row for this type lists no keys, because measureByTable would otherwise read the box's own
// keys before the style child.
float boxHeight(const WidgetNode& node) {
    for (const auto& child : node.children)
        if (const WidgetNode* style = asWidget(child.get()); style && style->type == "பெட்டி_பாணி")
            if (hasProperty(*style, "உயரம்"))
                if (auto height = boxHeightKey(*style, "உயரம்")) return *height;
    if (auto height = explicitSize(node, {"style_உயரம்", "உயரம்"}, P)) return *height;
    if (node.children.empty()) return 100.0f;
    // Style children carry settings and draw nothing, so they are left out of the maximum.
    float tallest = 0.0f;
    for (const auto& child : node.children)
        if (const WidgetNode* widget = asWidget(child.get()); widget && widget->type != "பெட்டி_பாணி")
            tallest = std::max(tallest, measureHeight(widget));
    // The extra 32 is added only around content with a known height. If every child measures 0,
    // the box falls back to 100, the same as an empty one.
    return tallest > 0 ? tallest + 32.0f : 100.0f;
}

// The wrap's flow, done as drawing does it: a child goes to a new line when
// it would pass the limit, unless it is the first on its line.
float wrapHeight(const WidgetNode& node) {
    float limit = firstPresentNumber(node, WRAP_LIMIT_KEYS, 0.0f);
    // Written as a negated comparison so that NaN, as well as zero and negative limits, falls back
    // to the default.
    if (!(limit > 0)) limit = LAYOUT.wrapLineLimit;
    float gap = numberProperty(node, "இடைவெளி").value_or(LAYOUT.wrapGap);
    float lineGap = firstPresentNumber(node, WRAP_LINE_GAP_KEYS, LAYOUT.wrapLineGap);
    float lineWidth = 0.0f, lineHeight = 0.0f, total = 0.0f;
    for (const auto& child : node.children) {
        const WidgetNode* widget = asWidget(child.get());
        if (!widget) continue;
        float width = measureWidth(widget);
        float height = measureHeight(widget);
        // A child with no static size is given a default one, so that it still takes up room in
        // the flow.
        if (!(width > 0)) width = LAYOUT.wrapChildWidth;
        if (!(height > 0)) height = LAYOUT.wrapChildHeight;
        // lineWidth already includes the gap after the last child. With a limit of 300, a gap of
        // 10 and children 120 wide, the second sees 130 + 120 = 250 and fits; the third sees 260 +
        // 120 = 380 and starts a new line.
        if (lineWidth > 0 && lineWidth + width > limit) {
            // Only finished lines go into the total, each with the gap that follows it.
            total += lineHeight + lineGap;
            lineWidth = lineHeight = 0.0f;
        }
        lineWidth += width + gap;
        lineHeight = std::max(height, lineHeight);
    }
    // The last line is still open after the loop, so its height is added here without a gap. With
    // no widget children the sum is 0 and 50 is used.
    float result = lineHeight + total;
    return result > 0 ? result : 50.0f;
}

float columnHeight(const WidgetNode& node) {
    // A stretching child makes the height depend on the parent, reported as 0. The empty check
    // must stay ahead of the gap sum, because size() - 1 on an unsigned zero would wrap to a huge
    // number.
    if (hasStretchingChild(node) || node.children.empty()) return 0.0f;
    float gap = numberProperty(node, "இடைவெளி").value_or(0.0f);
    float sum = 0.0f;
    // Entries that are not widgets measure 0 but still count towards the gaps below. Three
    // children of 20 with a gap of 8 give 60 + 16 = 76.
    for (const auto& child : node.children) sum += measureHeight(child.get());
    return sum + gap * static_cast<float>(node.children.size() - 1);
}

float rowHeight(const WidgetNode& node) { return tallestChild(node); }

float gridHeight(const WidgetNode& node) {
    int columns = gridColumns(node);
    int count = static_cast<int>(node.children.size());
    if (count == 0) return 0.0f;
    // Integer division rounded up, so a part-filled last row counts in full: 7 children in 3
    // columns give (7 + 2) / 3 = 3 rows. The column count must not be 0.
    float rows = static_cast<float>((count + columns - 1) / columns);
    float gap = firstPresentNumber(node, GRID_ROW_GAP_KEYS, LAYOUT.gridGap);
    float padding = firstPresentNumber(node, GRID_PADDING_KEYS, 0.0f);
    float cell = firstPresentNumber(node, GRID_CELL_HEIGHT_KEYS, 0.0f);
    // Without a usable cell height, the ratio is tried next, then the tallest child, then the
    // layout default.
    if (!(cell > 0)) {
        float ratio = firstPresentNumber(node, GRID_RATIO_KEYS, 0.0f);
        if (ratio > 0) {
            // The ratio is width over height, so a cell 200 wide with ratio 2 is 100 high.
            cell = numberProperty(node, "கட்டம்_அகலம்").value_or(LAYOUT.gridCellWidth) / ratio;
        } else {
            float tallest = tallestChild(node);
            cell = tallest > 0 ? tallest : LAYOUT.gridCellHeight;
        }
    }
    // Gaps lie only between rows, while padding counts at top and bottom: 3 rows of 100 with gap
    // 10 and padding 5 give 20 + 10 + 300 = 330.
    return (rows - 1.0f) * gap + ((padding + padding) + rows * cell);
}

float scrollHeight(const WidgetNode& node) {
    float padding = 0.0f;
    // The first key present settles the padding even if it holds no number; it then counts as 0
    // and the second key is not read.
    for (const char* key : {"திண்டு", "உள்_இவெ"})
        if (hasProperty(node, key)) {
            padding = numberProperty(node, key).value_or(0.0f);
            break;
        }
    float tallest = tallestChild(node);
    return (padding + padding) + (tallest > 0 ? tallest : 220.0f);
}

// Reached both from the table row for its type text and directly from measureHeight for a
// PaddingNode. Of the four sides only top and bottom affect the height.
float paddingHeight(const WidgetNode& node) {
    float left, top, right, bottom;
    extractPaddingValuesHelper(&node, left, top, right, bottom);
    return (tallestChild(node) + top) + bottom;
}

float listHeight(const WidgetNode& node) {
    float padding = numberProperty(node, "திண்டு").value_or(0.0f);
    float gap = numberProperty(node, "இடைவெளி").value_or(LAYOUT.listGap);
    // A horizontal list is as high as its tallest child, plus 42 when the dots are shown; a
    // vertical one adds up its children and the gaps between them.
    if (listIsHorizontal(node)) {
        float content = 0.0f;
        for (const auto& child : node.children) {
            float height = measureHeight(child.get());
            content = std::max(content, height > 0 ? height : LAYOUT.horizontalListChildHeight);
        }
        if (!(content > 0)) content = 80.0f;
        float dots = listShowsDots(node) ? 42.0f : 0.0f;
        return ((padding + padding) + content) + dots;
    }
    float content = 0.0f;
    for (const auto& child : node.children) {
        float height = measureHeight(child.get());
        content += height > 0 ? height : LAYOUT.verticalListChildHeight;
    }
    // The size check keeps the unsigned subtraction from wrapping on an empty list.
    if (node.children.size() > 1) content += gap * static_cast<float>(node.children.size() - 1);
    if (!(content > 0)) content = 200.0f;
    return (padding + padding) + content;
}

// A spinner is as high as it is wide, so its width row decides the height, including that row's
// size keys. spinnerWidth must therefore not ask for the height, or the two would call each other
// without end.
float spinnerHeight(const WidgetNode& node) { return measureWidth(&node); }
float firstChildOnly(const WidgetNode& node) { return firstChildHeight(node); }

// Keys are tried left to right before the rule runs, so their order within a row is significant. A
// row with a rule ignores its constant, and a row with neither keys nor rule reports its constant,
// where 0 means no static height. A type listed in no row also measures 0.
const std::vector<SizeKind> HEIGHT_KINDS = {
    {{"அளவி"}, {"style_உயரம்", "உயரம்"}, NOT_P, 32},
    {{"பொத்தான்"}, {"style_உயரம்", "உயரம்"}, P, 0, buttonHeight},
    {{"உரைபொத்தான்"}, {"style_உயரம்", "உயரம்"}, P, 40},
    {{"கீழ்வரி"}, {}, NOT_P, 0, bottomLineHeight},
    {{"தேர்வுபெட்டி"}, {"style_உயரம்", "உயரம்"}, NOT_P, 0, checkboxHeight},
    {{"வட்டத்தேர்வு"}, {"style_உயரம்", "உயரம்"}, NOT_P, 0, radioHeight},
    {{"மாற்றி"}, {"style_உயரம்", "உயரம்"}, NOT_P, 0, switchHeight},
    {{"உரைபெட்டி", "உள்ளீட்டு_பெட்டி", "கடவுமறை"}, {"style_உயரம்", "உயரம்"}, NOT_P, 48},
    {{"உரை"}, {}, NOT_P, 0, textHeight},
    {{"படம்"}, {"style_உயரம்", "உயரம்"}, P, 100},
    {{"சுழல்_காட்டி", "காத்திருப்பு_அனிமேஷன்"}, {}, NOT_P, 0, spinnerHeight},
    {{"பட்டியல்_உருப்படி"}, {"உயரம்", "style_உயரம்"}, NOT_P, 0, listTileHeight},
    {{"வட்டபடம்"}, {"style_உயரம்", "style_அகலம்", "அகலம்"}, NOT_P, 48},
    {{"முன்னேற்றவரி"}, {"உயரம்", "style_உயரம்", "தடிமன்", "கரை_அளவு"}, NOT_P, 8},
    {{"தகவல்பட்டை"}, {}, NOT_P, 40},
    {{"வில்லை", "பேட்ஜ்"}, {"style_உயரம்", "உயரம்"}, NOT_P, 0,
     [](const WidgetNode& node) { return node.children.empty() ? 32.0f : firstChildHeight(node) + 8.0f; }},
    {{"தேடல்_பட்டை", "தேடுபொறி"}, {"style_உயரம்", "உயரம்"}, NOT_P, 50},
    {{"பிரிப்பான்"}, {"உயரம்", "style_உயரம்"}, NOT_P, 20},
    {{"அட்டை"}, {"உயரம்", "style_உயரம்"}, NOT_P, 0,
     [](const WidgetNode& node) { return node.children.empty() ? 200.0f : firstChildHeight(node) + 24.0f; }},
    {{"எச்சரிக்கை", "AlertDialog", "Dialog", "கீழிறங்கி", "Dropdown", "MenuAnchor"}, {}, NOT_P, 0},
    {{"விரிவாக்கம்", "நெகிழ்வு"}, {}, NOT_P, 0, firstChildOnly},
    {{"அடுக்கி"}, {"உயரம்"}, NOT_P, 0, stackHeight},
    {{"வெற்றிடம்"}, {}, NOT_P, 0},
    {{"இவெ"}, {"உயரம்", "style_உயரம்"}, P, 0, firstChildOnly},
    {{"பெட்டி"}, {}, NOT_P, 0, boxHeight},
    {{"மடிப்பு"}, {"உயரம்"}, NOT_P, 0, wrapHeight},
    {{"நெடுவரிசை"}, {}, NOT_P, 0, columnHeight},
    {{"கிடைவரிசை"}, {}, NOT_P, 0, rowHeight},
    {{"கட்டம்_காட்சி"}, {"உயரம்", "style_உயரம்", "height"}, NOT_P, 0, gridHeight},
    {{"உருளும்பட்டை", "Scrollbar", "SingleChildScrollView"}, {"உயரம்", "style_உயரம்", "height"}, NOT_P, 0,
     scrollHeight},
    {{"உள்_இவெ"}, {}, NOT_P, 0, paddingHeight},
    {{"தத்தல்", "TabBar", "Tabs"}, {"உயரம்", "style_உயரம்", "height"}, NOT_P, 52},
    {{"தத்தல்_உருப்படி", "Tab", "TabItem"}, {}, NOT_P, 44},
    {{"அடிப்பகுதி", "BottomNavigationBar", "NavigationBar"}, {"உயரம்", "style_உயரம்", "height"}, NOT_P, 72},
    {{"அடி_உருப்படி", "BottomNavigationBarItem", "NavigationDestination"}, {}, NOT_P, 60},
    {{"பக்கம்", "PageView", "Page"}, {"உயரம்", "style_உயரம்"}, NOT_P, 0,
     [](const WidgetNode& node) {
         // A page with measurable content gets 40 on top of its tallest child; otherwise 360
         // stands in for the whole height.
         float tallest = tallestChild(node);
         return tallest > 0 ? tallest + 40.0f : 360.0f;
     }},
    {{"பட்டியல்_காட்சி", "சுழலி", "சுழல்_காட்சி", "கேரோசல்", "Carousel"}, {"உயரம்", "style_உயரம்"}, NOT_P, 0,
     listHeight},
    {{"அறிவிப்பு_பட்டை"}, {"உயரம்", "style_உயரம்"}, NOT_P, 0,
     [](const WidgetNode& node) {
         float child = firstChildHeight(node);
         return child > 0 ? child + 24.0f : 54.0f;
     }},
};

}  // namespace

// Entry point of the recursion: the rules above come back here for their children. Null and
// statements that are not widgets give 0. A PaddingNode is caught before the table, so its type
// text plays no part.
float measureHeight(const Statement* statement) {
    const WidgetNode* node = asWidget(statement);
    if (!node) return 0.0f;
    if (dynamic_cast<const PaddingNode*>(node)) return paddingHeight(*node);
    return measureByTable(HEIGHT_KINDS, *node);
}

}  // namespace widgets
