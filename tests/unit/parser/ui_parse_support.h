#pragma once

// Test support for the widget parsers: one widget read straight from source
// text, and a compact one-line description of a widget tree so that a table
// row can state what matters of it.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "parse_support_cases.h"

struct ParsedWidget {
    std::unique_ptr<Parser> parser;
    StatementPtr node;

    const WidgetNode& widget() const {
        auto* widget = dynamic_cast<const WidgetNode*>(node.get());
        if (!widget) throw std::runtime_error("not a widget node");
        return *widget;
    }
    // The token the parser stopped at.
    const Token& next() const { return parser->peek(); }
};

// Reads one widget from the start of `source` with the widget dispatcher.
inline ParsedWidget parseWidgetText(const std::string& source) {
    Lexer lexer(source, "சோதனை.ஸெல்வோ");
    auto parser = std::make_unique<Parser>(lexer.tokenize(), source, "சோதனை.ஸெல்வோ");
    StatementPtr node = parser->parseWidget();
    return ParsedWidget{std::move(parser), std::move(node)};
}

inline testsupport::Report widgetFailureOf(const std::string& source) {
    std::optional<testsupport::Report> report = testsupport::captureReport([&] { parseWidgetText(source); });
    if (!report) return testsupport::Report{0, "", "none", -1};
    return *report;
}

// A value as written: texts quoted, names and numbers bare, a member access
// as its member, a colour as its text, anything else by its kind.
inline std::string valueText(const Expression* value) {
    if (!value) return "null";
    if (auto* n = dynamic_cast<const NumberLiteral*>(value)) return n->value;
    if (auto* n = dynamic_cast<const DoubleLiteral*>(value)) return n->value;
    if (auto* n = dynamic_cast<const StringLiteral*>(value)) return "\"" + n->value + "\"";
    if (auto* n = dynamic_cast<const BooleanLiteral*>(value)) return n->value;
    if (auto* n = dynamic_cast<const VariableAccess*>(value)) return n->name;
    if (auto* n = dynamic_cast<const GetExpression*>(value)) return "." + n->member.value;
    if (auto* n = dynamic_cast<const ColorExpression*>(value)) return n->isHex ? n->hexValue : n->colourName;
    if (dynamic_cast<const CallExpression*>(value)) return "call";
    if (dynamic_cast<const WidgetExpression*>(value)) return "widget";
    return "expr";
}

// type{key=value ...}@alignment[children...]; the alignment only when it is
// not top-left, braces and brackets only when not empty.
inline std::string describe(const Statement* node) {
    if (!node) return "null";
    auto* widget = dynamic_cast<const WidgetNode*>(node);
    if (!widget) return dynamic_cast<const IfStatement*>(node) ? "if" : "statement";
    std::string text = widget->type;
    if (!widget->properties.empty()) {
        text += "{";
        const char* separator = "";
        for (const auto& [key, value] : widget->properties) {
            text += separator + key + "=" + valueText(value.get());
            separator = " ";
        }
        text += "}";
    }
    if (widget->alignment != சீரமைப்பு_வகை::TopLeft) text += "@" + std::to_string(static_cast<int>(widget->alignment));
    if (!widget->children.empty()) {
        text += "[";
        const char* separator = "";
        for (const StatementPtr& child : widget->children) {
            text += separator + describe(child.get());
            separator = " ";
        }
        text += "]";
    }
    return text;
}

struct WidgetCase {
    const char* source;
    const char* description;
};

inline void expectWidgets(std::initializer_list<WidgetCase> cases) {
    for (const WidgetCase& c : cases) {
        std::string text;
        std::optional<testsupport::Report> report =
            testsupport::captureReport([&] { text = describe(parseWidgetText(c.source).node.get()); });
        if (report) {
            ADD_FAILURE() << "unexpected " << report->code << " at line " << report->line << " for:\n" << c.source;
            continue;
        }
        EXPECT_EQ(text, c.description) << "for:\n" << c.source;
    }
}

inline void expectWidgetErrors(std::initializer_list<ErrorCase> cases) {
    for (const ErrorCase& c : cases) {
        testsupport::Report report = widgetFailureOf(c.source);
        EXPECT_EQ(report.code, c.code) << "for:\n" << c.source;
        EXPECT_EQ(report.line, c.line) << "for:\n" << c.source;
    }
}
