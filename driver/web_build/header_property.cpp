/*
 * Walks the program's top-level statements in order, tries the header of each web application and
 * turns the named property into plain text; any other kind of statement is passed over.
 */
#include "driver/web_build/header_property.h"

namespace {

// The property's text, or nothing when it is missing or not a text or colour.
bool propertyText(const WidgetNode& header, const std::string& key, std::string& text) {
    auto found = header.properties.find(key);
    if (found == header.properties.end()) return false;
    if (auto* literal = dynamic_cast<const StringLiteral*>(found->second.get())) {
        text = literal->text();
        return true;
    }
    if (auto* colour = dynamic_cast<const ColorExpression*>(found->second.get())) {
        text = colour->isHex ? colour->hexValue : colour->colourName;
        return true;
    }
    return false;
}

}  // namespace

std::string extractHeaderProperty(const Program& program, const std::string& key) {
    for (const auto& statement : program.statements) {
        auto* app = dynamic_cast<const WebAppNode*>(statement.get());
        if (!app) continue;
        auto* header = dynamic_cast<const WidgetNode*>(app->header.get());
        std::string text;
        // A missing header casts to null and the search moves on. A property that is present but
        // holds an empty literal still ends it.
        if (header && propertyText(*header, key, text)) return text;
    }
    return {};
}
