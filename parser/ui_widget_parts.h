#pragma once

// What the widget parsers gather before they build a node. Every widget
// parser fills one of these from its entry lists and then moves the parts
// into the node class of its kind, so the style blocks, press handlers and
// animation entries can be shared without knowing that class.

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "parser/ast.h"

struct WidgetParts {
    PropertyMap properties;
    StatementList children;
    StatementList pressActions;
    சீரமைப்பு_வகை alignment = சீரமைப்பு_வகை::TopLeft;
    TextStyle textStyle;
    std::unique_ptr<AnimationNode> animation;

    // Moves the properties, press statements, text style and animation into
    // a node already built from the children and the alignment; the parts
    // are spent afterwards.
    template <typename Node>
    std::unique_ptr<Node> finish(std::unique_ptr<Node> node) {
        node->properties = std::move(properties);
        node->pressActions = std::move(pressActions);
        node->textStyle = textStyle;
        node->animation = std::move(animation);
        return node;
    }
};

// Which tokens of a dedicated widget's entry list are property keys.
enum class KeyRule {
    None,
    Identifier,          // IDENTIFIER directly followed by ':'
    IdentifierOrStyle,   // IDENTIFIER or STYLE directly followed by ':'
    AnyToken,            // any token directly followed by ':'
    Size,                // IDENTIFIER, HEIGHT or WIDTH directly followed by ':'
    StrictSize,          // every IDENTIFIER, HEIGHT or WIDTH; the ':' is required
};

// Which tokens of an entry list start a child widget.
enum class ChildRule {
    None,
    Widgets,         // tokens that pass the widget-start test
    WidgetsAndPage,  // those, and the page word
};

struct EntryRules {
    KeyRule keys = KeyRule::None;
    ChildRule children = ChildRule::None;
    bool childrenBeforeKeys = false;
    bool animation = true;
};

// Whether a second parenthesised list of children may follow, and whether a
// section word inside it is an error.
enum class TrailingList {
    None,
    Plain,
    SectionChecked,
    // Section checked, reported at the line of the child read last.
    SectionCheckedAtLastChild,
};

// The widgets that arrange their children, read by one parser.
enum class Arrangement { Column, Row, Stack, Wrap };

// The record filled by the animation-target reader: one optional slot per
// animation word, a number for each but the colour, which is a text.
struct AnimationTargets {
    static constexpr int wordCount = 16;
    std::optional<float> numbers[wordCount];
    std::optional<std::string> colour;
};
