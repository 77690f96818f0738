// How wide a widget subtree will be drawn, estimated from the tree alone.

#include <algorithm>
#include <cmath>

#include "codegen/widgets/measure_support.h"

namespace widgets {

namespace {

// A text's width: 0.65 of the font size per character; ten characters when
// the widget holds no text at all.
float textWidth(const WidgetNode& node) {
    // Text worked out at run time has no length to measure here, so it reports 0, meaning no
    // static width.
    if (hasLiveText(node)) return 0.0f;
    float size = textFontSize(node);
    int count = 10;
    // Properties are searched in stored order and the first usable string ends the search,
    // whatever its key is.
    for (const auto& [key, value] : node.properties) {
        if (auto* literal = dynamic_cast<const StringLiteral*>(value.get())) {
            count = characterCount(literal->text());
            break;
        }
        // For a call with at least two arguments, a string literal in second place is measured as
        // the text. If the second argument is anything else, the search moves on to the next
        // property.
        auto* call = dynamic_cast<const CallExpression*>(value.get());
        if (call && call->arguments.size() >= 2)
            if (auto* second = dynamic_cast<const StringLiteral*>(call->arguments[1].get())) {
                count = characterCount(second->text());
                break;
            }
    }
    // The default ten characters at size 16 give 16 * 0.65 * 10 = 104.
    return size * 0.65f * static_cast<float>(count);
}

// Keys that hold colours, paths and icons rather than a button's label.
bool isLabelKey(const std::string& key) {
    static const char* const NOT_LABELS[] = {"நிறம்", "பின்னணி", "உரை_நிறம்", "கரை_நிறம்", "பொபின்னணி", "பாதை", "சின்னம்"};
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (key.rfind("style_", 0) == 0) return false;
    for (const char* word : NOT_LABELS)
        if (key == word) return false;
    return true;
}

// Uses the main text key when it gives a label, else the first string property whose key
// isLabelKey accepts. The explicit width keys have already been tried by measureByTable.
float textButtonWidth(const WidgetNode& node) {
    std::string label = stringProperty(node, "உரை");
    if (label.empty())
        for (const auto& [key, value] : node.properties)
            if (auto* literal = dynamic_cast<const StringLiteral*>(value.get()); literal && isLabelKey(key)) {
                label = literal->text();
                break;
            }
    float size = 16.0f;
    // The first size key present decides alone: if it holds no number the size is 16, and the
    // remaining keys are not consulted.
    if (hasProperty(node, "style_அளவு"))
        size = numberProperty(node, "style_அளவு").value_or(16.0f);
    else if (hasProperty(node, "அளவு"))
        size = numberProperty(node, "அளவு").value_or(16.0f);
    else
        size = numberProperty(node, "எழுத்து_அளவு").value_or(16.0f);
    // Five characters at size 16 give 5 * 8.8 + 24 = 68; four give 59.2, which the minimum below
    // lifts to 60.
    float width = static_cast<float>(characterCount(label)) * (size * 0.55f) + 24.0f;
    // An icon adds 24 once, even when both keys are present.
    if (hasProperty(node, "பாதை") || hasProperty(node, "சின்னம்")) width += 24.0f;
    return std::max(60.0f, width);
}

// A numeric width on a style child wins over the label estimate. The button's own width keys come
// before both, through its table row.
float buttonWidth(const WidgetNode& node) {
    for (const auto& child : node.children)
        if (const WidgetNode* style = asWidget(child.get()); style && style->type == "பொ_பாணி")
            if (auto width = numberProperty(*style, "அகலம்")) return *width;
    std::string label = stringProperty(node, "உரை");
    // 0.55 of a 16 font. It changes only when the label comes from a text child, so a label set on
    // the button itself is measured at this width.
    float glyph = 8.8f;
    if (label.empty())
        for (const auto& child : node.children) {
            const WidgetNode* text = asWidget(child.get());
            // Only the first text child is used; the break below ends the search even if that
            // child has no string.
            if (!text || text->type != "உரை") continue;
            if (const StringLiteral* literal = firstStringProperty(*text)) label = literal->text();
            if (text->textStyle.size > 0) glyph = text->textStyle.size * 0.55f;
            break;
        }
    // Five characters at 8.8 come to 84 and are raised to the minimum of 100; ten come to 128.
    return std::max(100.0f, glyph * static_cast<float>(characterCount(label)) + 40.0f);
}

// Children are taken as sharing the same left edge, so the widest counts, with only the left and
// right sides added. Serves both the table row and the PaddingNode case in measureWidth.
float paddingWidth(const WidgetNode& node) {
    float left, top, right, bottom;
    extractPaddingValuesHelper(&node, left, top, right, bottom);
    return (widestChild(node) + left) + right;
}

// Glyph width of a checkbox's, radio button's or switch's label.
float markGlyph(const WidgetNode& node) {
    // The second key is read only when the first is absent. With no number found, 9.75 is used,
    // which is 0.65 of a size of 15.
    auto size = hasProperty(node, "அளவு") ? numberProperty(node, "அளவு") : numberProperty(node, "எழுத்தளவு");
    return size ? *size * 0.65f : 9.75f;
}

// The label property has priority over a child. If it is present but not a string literal, only
// the mark is counted and the children are not looked at. A four-character label at the defaults
// gives 22 + 4 * 9.75 + 12 = 73.
float labelledMarkWidth(const WidgetNode& node, const char* sizeKey) {
    float mark = numberProperty(node, sizeKey).value_or(22.0f);
    if (hasProperty(node, "உரை")) {
        auto* label = dynamic_cast<const StringLiteral*>(propertyValue(node, "உரை"));
        if (!label) return mark;
        return mark + (static_cast<float>(characterCount(label->text())) * markGlyph(node) + 12.0f);
    }
    if (node.children.empty()) return mark;
    return mark + (firstChildWidth(node) + 12.0f);
}

float checkboxWidth(const WidgetNode& node) { return labelledMarkWidth(node, "பெட்டி_அளவு"); }
float radioWidth(const WidgetNode& node) { return labelledMarkWidth(node, "வட்ட_அளவு"); }

// Follows the same order as labelledMarkWidth, with a fixed 50 for the switch and 14 between it
// and the label: four characters at the default glyph give 39 + 14 + 50 = 103.
float switchWidth(const WidgetNode& node) {
    if (hasProperty(node, "உரை")) {
        auto* label = dynamic_cast<const StringLiteral*>(propertyValue(node, "உரை"));
        if (!label) return 50.0f;
        return (static_cast<float>(characterCount(label->text())) * markGlyph(node) + 14.0f) + 50.0f;
    }
    if (node.children.empty()) return 50.0f;
    return (firstChildWidth(node) + 14.0f) + 50.0f;
}

float firstChildOnly(const WidgetNode& node) { return firstChildWidth(node); }

// Children overlap, so the furthest right edge counts: a child 80 wide moved right by 30 needs
// 110. The result does not drop below 0.
float stackWidth(const WidgetNode& node) {
    float widest = 0.0f;
    for (const auto& child : node.children) {
        float width = measureWidth(child.get());
        if (const WidgetNode* widget = asWidget(child.get())) width += numberProperty(*widget, "நகர்வு_X").value_or(0.0f);
        widest = std::max(widest, width);
    }
    return widest;
}

// A box's width key: a percentage or a choice decided at run time means no
// static width; a number is the width; anything else passes on.
std::optional<float> boxWidthKey(const WidgetNode& node, const char* key) {
    // A null value is harmless to both casts, which then give null.
    const Expression* value = propertyValue(node, key);
    if (dynamic_cast<const PercentageLiteral*>(value) || dynamic_cast<const TernaryExpression*>(value)) return 0.0f;
    return numberProperty(node, key);
}

// A style child is asked first, then the box's own keys, then the children. A key that yields 0
// ends the search, so a percentage on the style child hides a plain number on the box itself.
float boxWidth(const WidgetNode& node) {
    for (const auto& child : node.children)
        if (const WidgetNode* style = asWidget(child.get()); style && style->type == "பெட்டி_பாணி")
            if (hasProperty(*style, "அகலம்"))
                if (auto width = boxWidthKey(*style, "அகலம்")) return *width;
    for (const char* key : {"style_அகலம்", "அகலம்"})
        if (hasProperty(node, key))
            if (auto width = boxWidthKey(node, key)) return *width;
    if (node.children.empty()) return 100.0f;
    // Style children hold settings only and are skipped. The extra 32 is added only when some
    // child has a known width; otherwise the box counts as 100, like an empty one.
    float widest = 0.0f;
    for (const auto& child : node.children)
        if (const WidgetNode* widget = asWidget(child.get()); widget && widget->type != "பெட்டி_பாணி")
            widest = std::max(widest, measureWidth(widget));
    return widest > 0 ? widest + 32.0f : 100.0f;
}

float badgeWidth(const WidgetNode& node) { return node.children.empty() ? 32.0f : firstChildWidth(node) + 8.0f; }
float columnWidth(const WidgetNode& node) { return widestChild(node); }

// The counterpart of columnHeight: a stretching child leaves the width to the parent, reported as
// 0. The empty check also protects the unsigned size() - 1 below from wrapping.
float rowWidth(const WidgetNode& node) {
    if (hasStretchingChild(node) || node.children.empty()) return 0.0f;
    float gap = numberProperty(node, "இடைவெளி").value_or(0.0f);
    float sum = 0.0f;
    // Entries that are not widgets add no width but still count for a gap.
    for (const auto& child : node.children) sum += measureWidth(child.get());
    return sum + gap * static_cast<float>(node.children.size() - 1);
}

float gridWidth(const WidgetNode& node) {
    float columns = static_cast<float>(gridColumns(node));
    float gap = firstPresentNumber(node, GRID_COLUMN_GAP_KEYS, LAYOUT.gridGap);
    float padding = firstPresentNumber(node, GRID_PADDING_KEYS, 0.0f);
    float cell = firstPresentNumber(node, {"கட்டம்_அகலம்", "cellWidth"}, 0.0f);
    // Without a positive cell width, the widest child sets it, and the layout default applies when
    // no child has a known width.
    if (!(cell > 0)) {
        float widest = widestChild(node);
        cell = widest > 0 ? widest : LAYOUT.gridCellWidth;
    }
    // Four columns of 120 with gap 8 and padding 16 give 3 * 8 + 32 + 480 = 536. The column count
    // matters even when the grid has fewer children than columns.
    return (columns - 1.0f) * gap + ((padding + padding) + columns * cell);
}

// A scroll view's padding: "திண்டு" when present, else "உள்_இவெ".
float scrollPadding(const WidgetNode& node) {
    for (const char* key : {"திண்டு", "உள்_இவெ"})
        if (hasProperty(node, key)) return numberProperty(node, key).value_or(0.0f);
    return 0.0f;
}

// Uses the widest child and not a sum; 400 stands in when no child has a known width.
float scrollWidth(const WidgetNode& node) {
    float padding = scrollPadding(node);
    float widest = widestChild(node);
    return (padding + padding) + (widest > 0 ? widest : 400.0f);
}

// Reached only when the size keys of its row hold no number. The radius is doubled to a diameter.
// The height estimate uses this value too, so a change here alters both.
float spinnerWidth(const WidgetNode& node) {
    if (auto radius = numberProperty(node, "ஆரம்")) return *radius * 2.0f;
    return 48.0f;
}

// The second text key is read only when the first is absent; a first key present without a usable
// string does not fall back to it.
float stripWidth(const WidgetNode& node) {
    std::string text = hasProperty(node, "உரை") ? stringProperty(node, "உரை") : stringProperty(node, "செய்தி");
    float width = static_cast<float>(characterCount(text)) * 9.0f + 28.0f;
    if (hasProperty(node, "பாதை") || hasProperty(node, "சின்னம்")) width += 24.0f;
    if (hasProperty(node, "நீக்கு") || hasProperty(node, "அழிக்கும்_சின்னம்")) width += 20.0f;
    // Not a plain minimum: anything up to 60 becomes 80. Three characters give 55 and so 80, while
    // four give 64 and stay 64.
    return width > 60.0f ? width : 80.0f;
}

float listWidth(const WidgetNode& node) {
    float padding = numberProperty(node, "திண்டு").value_or(0.0f);
    // A vertical list is as wide as its widest child, or 300 when none has a known width. A
    // horizontal one adds up its children.
    if (!listIsHorizontal(node)) {
        float widest = widestChild(node);
        return (padding + padding) + (widest > 0 ? widest : 300.0f);
    }
    float gap = numberProperty(node, "இடைவெளி").value_or(LAYOUT.listGap);
    float sum = 0.0f;
    for (const auto& child : node.children) {
        float width = measureWidth(child.get());
        // Children without a static width count at a default, so they still lengthen the list.
        sum += width > 0 ? width : LAYOUT.horizontalListChildWidth;
    }
    if (node.children.size() > 1) sum += gap * static_cast<float>(node.children.size() - 1);
    return (padding + padding) + sum;
}

// Unlike snack bar height, which falls back to 54, an unknown child width stays 0 here.
float snackBarWidth(const WidgetNode& node) {
    float child = firstChildWidth(node);
    return child > 0 ? child + 48.0f : 0.0f;
}

// Runs only when none of the limit keys in its table row holds a number, so the default limit
// applies and the children are not measured.
float wrapWidth(const WidgetNode&) { return LAYOUT.wrapLineLimit; }

// Key order and the percentage flag are set per row and need not match HEIGHT_KINDS, so a change
// to one table does not carry over to the other. With P a percentage gives 0 at once; with NOT_P
// explicitSize leaves the key to numberProperty. A type found in no row measures 0.
const std::vector<SizeKind> WIDTH_KINDS = {
    {{"உரைபொத்தான்"}, {"style_அகலம்", "அகலம்"}, P, 0, textButtonWidth},
    {{"பொத்தான்"}, {"style_அகலம்", "அகலம்"}, P, 0, buttonWidth},
    {{"இவெ"}, {"அகலம்", "style_அகலம்"}, P, 0, firstChildOnly},
    {{"வெற்றிடம்"}, {}, NOT_P, 0},
    {{"உள்_இவெ"}, {}, NOT_P, 0, paddingWidth},
    {{"உரை"}, {}, NOT_P, 0, textWidth},
    {{"அளவி"}, {"style_அகலம்", "அகலம்"}, P, 200},
    {{"கீழ்வரி"}, {"அகலம்"}, P, 200},
    {{"படம்"}, {"style_அகலம்", "அகலம்"}, P, 100},
    {{"தேர்வுபெட்டி"}, {"style_அகலம்", "அகலம்"}, P, 0, checkboxWidth},
    {{"வட்டத்தேர்வு"}, {"style_அகலம்", "அகலம்"}, P, 0, radioWidth},
    {{"மாற்றி"}, {"style_அகலம்", "அகலம்"}, P, 0, switchWidth},
    {{"நெகிழ்வு", "விரிவாக்கம்"}, {}, NOT_P, 0, firstChildOnly},
    {{"அடுக்கி"}, {"அகலம்"}, NOT_P, 0, stackWidth},
    {{"பெட்டி"}, {}, NOT_P, 0, boxWidth},
    {{"வில்லை", "பேட்ஜ்"}, {"style_அகலம்", "அகலம்"}, NOT_P, 0, badgeWidth},
    {{"தேடல்_பட்டை", "தேடுபொறி"}, {"style_அகலம்", "அகலம்"}, P, 350},
    {{"நெடுவரிசை"}, {"style_அகலம்", "அகலம்"}, NOT_P, 0, columnWidth},
    {{"கிடைவரிசை"}, {}, NOT_P, 0, rowWidth},
    {{"கட்டம்_காட்சி"}, {"அகலம்", "style_அகலம்", "width"}, NOT_P, 0, gridWidth},
    {{"உருளும்பட்டை", "Scrollbar", "SingleChildScrollView"}, {"அகலம்", "style_அகலம்", "width"}, NOT_P, 0, scrollWidth},
    {{"பிரிப்பான்"}, {"அகலம்", "style_அகலம்"}, NOT_P, 0},
    {{"அட்டை"}, {"அகலம்", "style_அகலம்"}, NOT_P, 0,
     [](const WidgetNode& node) { return node.children.empty() ? 350.0f : firstChildWidth(node) + 24.0f; }},
    {{"எச்சரிக்கை", "AlertDialog", "Dialog", "கீழிறங்கி", "Dropdown", "MenuAnchor"}, {}, NOT_P, 0},
    {{"சுழல்_காட்டி", "காத்திருப்பு_அனிமேஷன்"}, {"அளவு", "style_அளவு"}, NOT_P, 0, spinnerWidth},
    {{"முன்னேற்றவரி"}, {"அகலம்", "style_அகலம்", "அளவு"}, NOT_P, 280},
    {{"தகவல்பட்டை"}, {"அகலம்", "style_அகலம்"}, NOT_P, 0, stripWidth},
    {{"உரைபெட்டி", "உள்ளீட்டு_பெட்டி", "கடவுமறை"}, {"style_அகலம்", "அகலம்"}, NOT_P, 320},
    {{"பட்டியல்_உருப்படி"}, {"அகலம்", "style_அகலம்"}, NOT_P, 500},
    {{"வட்டபடம்"}, {"style_அகலம்", "அகலம்"}, NOT_P, 48},
    {{"அடிப்பகுதி", "BottomNavigationBar", "NavigationBar"}, {"அகலம்", "style_அகலம்", "width"}, NOT_P, 1160},
    {{"அடி_உருப்படி", "BottomNavigationBarItem", "NavigationDestination"}, {}, NOT_P, 80},
    {{"தத்தல்", "TabBar", "Tabs"}, {"அகலம்", "style_அகலம்", "width"}, NOT_P, 1160},
    {{"தத்தல்_உருப்படி", "Tab", "TabItem"}, {}, NOT_P, 120},
    {{"பக்கம்", "PageView", "Page"}, {"அகலம்", "style_அகலம்"}, NOT_P, 1160},
    // The wrap is as wide as the line limit it breaks at.
    {{"மடிப்பு"}, WRAP_LIMIT_KEYS, NOT_P, 0, wrapWidth},
    {{"பட்டியல்_காட்சி", "சுழலி", "சுழல்_காட்சி", "கேரோசல்", "Carousel"}, {"அகலம்", "style_அகலம்"}, NOT_P, 0, listWidth},
    {{"அறிவிப்பு_பட்டை"}, {"அகலம்", "style_அகலம்"}, NOT_P, 0, snackBarWidth},
};

}  // namespace

// True only for a text widget whose text is a ternary, call, property access or binary expression.
// For other widget types the pointer is null, each cast fails and the answer is false. It lies
// outside the unnamed namespace, so other files can link to it.
bool hasLiveText(const WidgetNode& node) {
    const Expression* text = node.type == "உரை" ? propertyValue(node, "உரை") : nullptr;
    return dynamic_cast<const TernaryExpression*>(text) || dynamic_cast<const CallExpression*>(text) ||
           dynamic_cast<const GetExpression*>(text) || dynamic_cast<const BinaryExpression*>(text);
}

// Entry point for widths, called again by the rules for each child they measure. Null or a
// statement that is not a widget gives 0, and a PaddingNode goes straight to its rule without a
// table lookup.
float measureWidth(const Statement* statement) {
    const WidgetNode* node = asWidget(statement);
    if (!node) return 0.0f;
    if (dynamic_cast<const PaddingNode*>(node)) return paddingWidth(*node);
    return measureByTable(WIDTH_KINDS, *node);
}

}  // namespace widgets
