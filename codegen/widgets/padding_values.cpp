/*
 * Works out the four inner margins of a padding widget at compile time. Values are written from
 * the coarsest source to the finest, each overwriting the sides it covers, so the order of the
 * steps is the precedence.
 */
#include "codegen/widgets/measurement.h"

#include "codegen/widgets/widget_properties.h"

namespace widgets {

namespace {

constexpr float kDefaultPadding = 16.0f;

// A key gives nothing (-1) unless it holds a literal whole number of at least 0.
float readPaddingNumber(const WidgetNode& node, const KeyChain& keys) {
    // The first key with a usable value wins; an unusable one falls through to the next spelling.
    for (const char* key : keys) {
        float value = numberProperty(node, key).value_or(-1.0f);
        if (value >= 0) return value;
    }
    return -1.0f;
}

}  // namespace

// The node must not be null, since the key readers dereference it.
void extractPaddingValuesHelper(const WidgetNode* node, float& left, float& top, float& right, float& bottom) {
    left = top = right = bottom = 0.0f;
    if (auto* padding = dynamic_cast<const PaddingNode*>(node); padding && padding->amount > 0)
        left = top = right = bottom = padding->amount;
    if (float v = readPaddingNumber(*node, {"அளவு", "உள்_அளவு", "அனைத்தும்", "all"}); v >= 0)
        left = top = right = bottom = v;
    // With all 8, horizontal 4 and left 2, the result is left 2, right 4, top and bottom 8.
    if (float v = readPaddingNumber(*node, {"கிடைமட்டம்", "horizontal"}); v >= 0) left = right = v;
    if (float v = readPaddingNumber(*node, {"செங்குத்து", "vertical"}); v >= 0) top = bottom = v;
    if (float v = readPaddingNumber(*node, {"இடது", "left"}); v >= 0) left = v;
    if (float v = readPaddingNumber(*node, {"மேல்", "top"}); v >= 0) top = v;
    if (float v = readPaddingNumber(*node, {"வலது", "right"}); v >= 0) right = v;
    if (float v = readPaddingNumber(*node, {"கீழ்", "bottom"}); v >= 0) bottom = v;
    if (left == 0 && top == 0 && right == 0 && bottom == 0) left = top = right = bottom = kDefaultPadding;
}

}  // namespace widgets
