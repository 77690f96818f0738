#pragma once

// Widget and web-application nodes. Readers find a widget by a type test
// against WidgetNode and then its kind by WidgetNode::type, so every type
// text below is part of the interface.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "parser/ast_expressions.h"
#include "parser/ast_statements.h"

// Ordered by the bytes of the keys. Keys read inside a style block carry the
// prefix "style_".
using PropertyMap = std::map<std::string, ExpressionPtr>;

enum class சீரமைப்பு_வகை : int32_t {
    TopLeft = 0,       // "மேல்_இடது"
    TopCenter = 1,     // "மேல்_மையம்"
    TopRight = 2,      // "மேல்_வலது"
    CenterLeft = 3,    // "மைய_இடது"
    Center = 4,        // "மையம்"
    CenterRight = 5,   // "மைய_வலது"
    BottomLeft = 6,    // "கீழ்_இடது"
    BottomCenter = 7,  // "கீழ்_மையம்"
    BottomRight = 8,   // "கீழ்_வலது"
};

struct TextStyle {
    std::string colour = "#000000";
    float size = 16.0f;
    std::string weight = "normal";
    std::string align = "left";
    std::string font;
    bool footnote = false;
};

struct ScreenConfig {
    bool autoSize = true;
    float width = 0.0f;
    float height = 0.0f;
};

// A widget's animation block; the tree only owns and releases it.
struct AnimationNode {
    std::string curve;
    std::map<std::string, float> numericTargets;
    std::string trigger;
    std::map<std::string, std::string> textTargets;
    float duration = 0.0f;
};

struct WidgetNode : Statement {
    std::string type;
    PropertyMap properties;
    StatementList children;
    StatementList pressActions;
    சீரமைப்பு_வகை alignment;
    TextStyle textStyle;
    std::unique_ptr<AnimationNode> animation;

    // The trailing flag is accepted for the builders that pass one; no
    // reader needs it kept.
    WidgetNode(std::string type, PropertyMap properties, StatementList children,
               சீரமைப்பு_வகை alignment = சீரமைப்பு_வகை::TopLeft, bool /*flag*/ = false)
        : type(std::move(type)), properties(std::move(properties)), children(std::move(children)),
          alignment(alignment) {}
};

struct ColumnNode : WidgetNode {
    explicit ColumnNode(StatementList children, சீரமைப்பு_வகை alignment = சீரமைப்பு_வகை::TopLeft)
        : WidgetNode("நெடுவரிசை", {}, std::move(children), alignment) {}
};

struct RowNode : WidgetNode {
    explicit RowNode(StatementList children, சீரமைப்பு_வகை alignment = சீரமைப்பு_வகை::TopLeft)
        : WidgetNode("கிடைவரிசை", {}, std::move(children), alignment) {}
};

struct ContainerNode : WidgetNode {
    explicit ContainerNode(StatementList children, சீரமைப்பு_வகை alignment = சீரமைப்பு_வகை::TopLeft,
                           bool flag = false)
        : WidgetNode("பெட்டி", {}, std::move(children), alignment, flag) {}
};

struct ExpandedNode : WidgetNode {
    explicit ExpandedNode(StatementList children) : WidgetNode("விரிவாக்கம்", {}, std::move(children)) {}
};

struct GridViewNode : WidgetNode {
    explicit GridViewNode(StatementList children) : WidgetNode("கட்டம்_காட்சி", {}, std::move(children)) {}
};

// The type text is the list or carousel word as written.
struct ListViewNode : WidgetNode {
    ListViewNode(StatementList children, std::string type) : WidgetNode(std::move(type), {}, std::move(children)) {}
};

struct FlexibleNode : WidgetNode {
    int32_t flex;
    FlexibleNode(int32_t flex, StatementList children)
        : WidgetNode("நெகிழ்வு", {}, std::move(children)), flex(flex) {}
};

struct PaddingNode : WidgetNode {
    float amount = 0.0f;
    PaddingNode() : WidgetNode("உள்_இவெ", {}, {}) {}
};

struct SnackBarNode : WidgetNode {
    Statement* message = nullptr;  // not owned: one of the children
    std::string background = "#333333";
    int32_t durationMs = 3000;
    std::string direction = "கீழ்_இருந்து_மேல்";
    explicit SnackBarNode(StatementList children, bool flag = false)
        : WidgetNode("அறிவிப்பு_பட்டை", {}, std::move(children), சீரமைப்பு_வகை::TopLeft, flag) {}
};

struct HeaderNode : WidgetNode {
    ScreenConfig screen;
    HeaderNode(std::string type, PropertyMap properties, StatementList children, ScreenConfig screen)
        : WidgetNode(std::move(type), std::move(properties), std::move(children)), screen(screen) {}
};

struct FirebaseConfigNode : Statement {
    PropertyMap properties;
    explicit FirebaseConfigNode(PropertyMap properties) : properties(std::move(properties)) {}
};

struct DatabaseManagerNode : Statement {
    std::unique_ptr<FirebaseConfigNode> config;  // may be null
    explicit DatabaseManagerNode(std::unique_ptr<FirebaseConfigNode> config) : config(std::move(config)) {}
};

struct LogicBlockNode : Statement {
    BlockPtr block;
    explicit LogicBlockNode(BlockPtr block) : block(std::move(block)) {}
};

struct WebAppNode : Statement {
    std::string name;
    StatementPtr databaseManager;  // may be null
    StatementPtr header;
    StatementPtr body;  // null when the body section holds no widget
    StatementPtr logic;
    PropertyMap properties;
    WebAppNode(std::string name, StatementPtr databaseManager, StatementPtr header, StatementPtr body,
               StatementPtr logic)
        : name(std::move(name)), databaseManager(std::move(databaseManager)), header(std::move(header)),
          body(std::move(body)), logic(std::move(logic)) {}
};

// Statement classes with no fields that no builder creates.
struct StyleNode : Statement {};
struct BoxStyleNode : Statement {};
