/*
 * Turns a widget's property expressions into plain values at compile time. Lookups go through
 * `propertyValue`, which gives null for a missing key, and the typed readers cast that result, so
 * absent and wrongly typed look alike to them. The `firstPresent` readers build on these: the
 * first key that exists decides, and the fallback covers a value of another kind. Digits are
 * converted to ASCII before parsing.
 */
#include "codegen/widgets/widget_properties.h"

#include "codegen/tamil_digits.h"

namespace widgets {

bool hasProperty(const WidgetNode& node, const std::string& key) { return node.properties.count(key) > 0; }

const Expression* propertyValue(const WidgetNode& node, const std::string& key) {
    auto found = node.properties.find(key);
    return found == node.properties.end() ? nullptr : found->second.get();
}

// `std::stof` throws when the text does not start with a number or is out of range, so only a
// literal's text belongs here.
float literalFloat(const std::string& text) { return std::stof(asciiDigits(text)); }

int literalInt(const std::string& text) { return std::stoi(asciiDigits(text), nullptr, 10); }

std::optional<float> numberProperty(const WidgetNode& node, const std::string& key) {
    auto* number = dynamic_cast<const NumberLiteral*>(propertyValue(node, key));
    if (!number) return std::nullopt;
    return literalFloat(number->value);
}

std::optional<float> decimalProperty(const WidgetNode& node, const std::string& key) {
    if (auto* number = dynamic_cast<const DoubleLiteral*>(propertyValue(node, key)))
        return literalFloat(number->value);
    return numberProperty(node, key);
}

float firstPresentDecimal(const WidgetNode& node, const KeyChain& keys, float fallback) {
    for (const char* key : keys)
        if (hasProperty(node, key)) return decimalProperty(node, key).value_or(fallback);
    return fallback;
}

bool isPercentProperty(const WidgetNode& node, const std::string& key) {
    return dynamic_cast<const PercentageLiteral*>(propertyValue(node, key)) != nullptr;
}

float firstPresentNumber(const WidgetNode& node, const KeyChain& keys, float fallback) {
    for (const char* key : keys)
        if (hasProperty(node, key)) return numberProperty(node, key).value_or(fallback);
    return fallback;
}

std::string stringProperty(const WidgetNode& node, const std::string& key) {
    auto* literal = dynamic_cast<const StringLiteral*>(propertyValue(node, key));
    return literal ? literal->text() : "";
}

// Counts the bytes that start a character and skips continuation bytes, 0x80 to 0xBF. The letter
// "அ" is E0 AE 85 and counts once; a vowel sign after a letter is a code point of its own and
// counts again.
int characterCount(const std::string& text) {
    int count = 0;
    for (unsigned char byte : text)
        if (byte < 0x80 || byte > 0xBF) ++count;
    return count;
}

const StringLiteral* firstStringProperty(const WidgetNode& node) {
    for (const auto& [key, value] : node.properties)
        if (auto* literal = dynamic_cast<const StringLiteral*>(value.get())) return literal;
    return nullptr;
}

}  // namespace widgets
