/*
 * Builds one-line JavaScript statements that set a page's title, background colour and icon.
 * Titles and paths are escaped into quoted strings, while a background goes from expression to
 * colour text, then to fractions from 0 to 1, then to CSS numbers.
 */
#include "codegen/header_scripts.h"

#include <cstdio>

#include "codegen/llvm_generator.h"

namespace {

const char* const DEFAULT_HEADER_BACKGROUND = "#F5F5F5";

// For a single-quoted JavaScript string: the page shows the text exactly.
std::string jsQuoted(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\'') out += "\\'";
        else if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

struct ColourText {
    std::string text;
    bool hex;
};

// Only literals are read here: a text starting with '#' counts as hex, another text as a colour
// name. A null or computed value gets the default.
ColourText backgroundText(const Expression* value) {
    if (auto* colour = dynamic_cast<const ColorExpression*>(value))
        return colour->isHex ? ColourText{colour->hexValue, true} : ColourText{colour->colourName, false};
    if (auto* text = dynamic_cast<const StringLiteral*>(value))
        return {text->value, !text->value.empty() && text->value[0] == '#'};
    return {DEFAULT_HEADER_BACKGROUND, true};
}

ZelvoColor parseColour(const ColourText& colour) {
    if (!colour.hex) {
        auto found = zelvo_colors.find(colour.text);
        return found == zelvo_colors.end() ? ZelvoColor{0, 0, 0, 1} : found->second;
    }
    std::string digits = colour.text;
    if (!digits.empty() && digits[0] == '#') digits.erase(0, 1);
    // Alpha starts at 255, so six digits give an opaque colour; "#FF000080" has eight and gives
    // alpha 128/255, written later as 0.501961.
    unsigned r = 0, g = 0, b = 0, a = 255;
    if (digits.size() == 8)
        std::sscanf(digits.c_str(), "%02x%02x%02x%02x", &r, &g, &b, &a);
    else if (digits.size() >= 6)
        std::sscanf(digits.c_str(), "%02x%02x%02x", &r, &g, &b);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace

std::string titleScript(const std::string& title) { return "document.title = '" + jsQuoted(title) + "';"; }

std::string backgroundScript(const Expression* value) {
    ZelvoColor colour = parseColour(backgroundText(value));
    char alpha[32];
    std::snprintf(alpha, sizeof alpha, "%f", static_cast<double>(colour.a));
    // CSS takes channels as 0 to 255 but alpha as a fraction. The cast truncates: 0.647 gives
    // 164.985, written as 164.
    auto channel = [](float component) { return std::to_string(static_cast<int>(255.0f * component)); };
    return "document.body.style.backgroundColor = 'rgba(" + channel(colour.r) + "," + channel(colour.g) + "," +
           channel(colour.b) + "," + alpha + ")';";
}

// An icon link already in the page is reused, and appending it again moves it instead of adding a
// second.
std::string faviconScript(const std::string& path) {
    return "var link = document.querySelector(\"link[rel*='icon']\") || document.createElement('link'); "
           "link.type = 'image/x-icon'; link.rel = 'shortcut icon'; link.href = '" +
           jsQuoted(path) + "'; document.getElementsByTagName('head')[0].appendChild(link);";
}
