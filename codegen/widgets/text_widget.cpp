// The text widget, and the one routine through which every kind draws text.

#include <optional>

#include "codegen/llvm_generator.h"
#include "codegen/widgets/measurement.h"
#include "codegen/widgets/property_readers.h"
#include "codegen/widgets/widget_properties.h"

namespace {

// Order is precedence: the first key present supplies the word, and the style keys come before the
// plain ones.
const char* const ALIGN_TEXT_KEYS[] = {"style_உரைசீரமைப்பு", "style_சீரமைப்பு", "உரைசீரமைப்பு", "சீரமைப்பு"};
// Words that also name a vertical place are listed because only their horizontal part matters to a
// text.
const char* const CENTRE_WORDS[] = {"center", "மையம்", "மேல்_மையம்", "கீழ்_மையம்"};
const char* const RIGHT_WORDS[] = {"right", "வலது", "மேல்_வலது", "மைய_வலது", "கீழ்_வலது"};
// Bit n stands for alignment value n. Values 1, 4 and 7 centre, 2, 5 and 8 go right, and the rest
// stay left. For value 4 the test is 1 << 4 = 16 against a mask of 2 + 16 + 128 = 146, so it
// matches.
constexpr unsigned kCentreAlignments = (1u << 1) | (1u << 4) | (1u << 7);
constexpr unsigned kRightAlignments = (1u << 2) | (1u << 5) | (1u << 8);

template <std::size_t N>
bool isOneOf(const std::string& text, const char* const (&words)[N]) {
    for (const char* word : words)
        if (text == word) return true;
    return false;
}

// The bound is checked before the shift, since shifting by the width of the type or more is
// undefined. A negative value turns into a large unsigned one and fails the same check.
bool alignmentIn(const WidgetNode& node, unsigned mask) {
    auto value = static_cast<unsigned>(node.alignment);
    return value < 9 && (mask & (1u << value));
}

// What a literal or a variable's first value gives at compile time.
std::optional<std::string> literalText(const Expression* value) {
    // A null value passes through both casts and gives nothing, so callers need no check of their
    // own. A number keeps its spelling from the source, Tamil digits included.
    if (auto* text = dynamic_cast<const StringLiteral*>(value)) return text->text();
    if (auto* number = dynamic_cast<const NumberLiteral*>(value)) return number->value;
    return std::nullopt;
}

// The text a variable is given in the logic sections of the program's web
// applications; the last such statement wins, and the name when none does.
std::string initialTextOf(const Program& program, const std::string& name) {
    std::string text;
    for (const auto& statement : program.statements) {
        auto* app = dynamic_cast<const WebAppNode*>(statement.get());
        // Each link may be missing: a statement that is no web application, an application without
        // logic, or logic without a block. All three are skipped.
        auto* logic = app ? dynamic_cast<const LogicBlockNode*>(app->logic.get()) : nullptr;
        if (!logic || !logic->block) continue;
        for (const auto& inner : logic->block->statements) {
            const Expression* value = nullptr;
            if (auto* expression = dynamic_cast<const ExpressionStatement*>(inner.get())) {
                auto* assignment = dynamic_cast<const AssignmentExpression*>(expression->expression.get());
                if (!assignment || assignment->name != name) continue;
                value = assignment->value.get();
                // A join contributes its left operand, and only when that is a string literal:
                // "Count: " + n gives "Count: ". Any other left side makes the value null.
                if (auto* binary = dynamic_cast<const BinaryExpression*>(value))
                    value = dynamic_cast<const StringLiteral*>(binary->left.get());
            } else if (auto* declaration = dynamic_cast<const VarDeclaration*>(inner.get())) {
                if (declaration->name != name) continue;
                value = declaration->initializer.get();
            }
            // A later statement without a literal does not clear the text found earlier; the last
            // one that yields a literal decides.
            if (std::optional<std::string> found = literalText(value)) text = *found;
        }
    }
    // A variable set to an empty literal is also shown by its name, as empty and not found look
    // the same here.
    return text.empty() ? name : text;
}

// These defaults serve both measuring and drawing. If the two used different ones, a live text
// would be drawn at another size than the one its parent made room for.
float fontSizeOf(const TextStyle& style) { return style.size > 0 ? style.size : 16.0f; }
std::string weightOf(const TextStyle& style) { return style.weight.empty() ? "400" : style.weight; }

}  // namespace

// A computed text, or a variable the logic section left for the frame.
bool LLVMGenerator::isLiveText(const WidgetNode& node) const {
    // The second test looks in `namedValues` at the moment of the call, so the answer depends on
    // which variables have been registered by then.
    if (widgets::hasLiveText(node)) return true;
    auto* variable = node.type == "உரை" ? dynamic_cast<const VariableAccess*>(widgets::propertyValue(node, "உரை"))
                                        : nullptr;
    return variable && namedValues.count(variable->name);
}

// Emits the measuring of a live text once and remembers it by node. `renderTextWidget` later draws
// from the same entry, so the expression is not evaluated a second time. A text that is not live
// returns nothing before any code is emitted.
std::optional<LLVMGenerator::LiveText> LLVMGenerator::liveTextOf(const WidgetNode& node, llvm::Value* maxWidth) {
    if (!isLiveText(node)) return std::nullopt;
    // A remembered result is returned whatever `maxWidth` says; the limit of the first call stands
    // until the entry is removed.
    if (auto known = liveTexts.find(&node); known != liveTexts.end()) return known->second;
    llvm::Value* size = llvm::ConstantFP::get(builder.getFloatTy(), fontSizeOf(node.textStyle));
    llvm::Value* weight = builder.CreateGlobalString(weightOf(node.textStyle), "txt_weight", 0, module.get());
    LiveText live;
    live.text = emitStringValue(widgets::propertyValue(node, "உரை"), "");
    // The natural width is taken first and cut to the limit, and the height is asked for at the
    // cut width. A text 300 wide under a limit of 200 gets width 200 and the height it has at 200.
    llvm::Value* natural = builder.CreateCall(webRuntime("zelvo_text_width"), {live.text, size, weight}, "txt_w");
    live.width = builder.CreateSelect(builder.CreateFCmpOGT(natural, maxWidth), maxWidth, natural);
    live.height = builder.CreateCall(webRuntime("zelvo_text_height"), {live.text, size, weight, live.width}, "txt_h");
    liveTexts[&node] = live;
    return live;
}

// A padding around a live text takes the text's size and its insets, so
// that a parent places it as tall as the text's lines make it.
std::optional<LLVMGenerator::LiveText> LLVMGenerator::liveSizeOf(const WidgetNode& node, llvm::Value* maxWidth) {
    // Any node but a padding is measured directly. Paddings recurse, so several around one text
    // add up their insets.
    if (!dynamic_cast<const PaddingNode*>(&node)) return liveTextOf(node, maxWidth);
    const WidgetNode* only = node.children.size() == 1 ? dynamic_cast<const WidgetNode*>(node.children[0].get())
                                                       : nullptr;
    // With no child, several, or one that is no widget, there is no single text to take the size
    // from.
    if (!only) return std::nullopt;
    float left, top, right, bottom;
    widgets::extractPaddingValuesHelper(&node, left, top, right, bottom);
    auto constant = [&](float value) { return llvm::ConstantFP::get(builder.getFloatTy(), value); };
    // The insets come off the limit before measuring and are added back after. Under a limit of
    // 200 with 10 on each side, a text 250 wide gets 180, and the padding reports 200. The floor
    // at zero matters when the insets exceed the limit.
    std::optional<LiveText> inner = liveSizeOf(*only, atLeastZero(builder.CreateFSub(maxWidth, constant(left + right))));
    if (!inner) return std::nullopt;
    // The text is null because a padding has none to draw. The inner text's own entry stays in
    // `liveTexts` until that text is rendered.
    return LiveText{nullptr, builder.CreateFAdd(inner->width, constant(left + right)),
                    builder.CreateFAdd(inner->height, constant(top + bottom))};
}

// Fills in what callers may leave out: a null width becomes 0, an empty alignment "left", an empty
// weight "400". `x` must already be the point that the alignment refers to.
void LLVMGenerator::emitDrawText(llvm::Value* x, llvm::Value* y, llvm::Value* text, llvm::Value* colour, float size,
                                 const std::string& align, const std::string& weight, llvm::Value* width) {
    if (!width) width = llvm::ConstantFP::get(builder.getFloatTy(), 0.0);
    llvm::Value* sizeValue = llvm::ConstantFP::get(builder.getFloatTy(), size);
    llvm::Value* alignValue = builder.CreateGlobalString(align.empty() ? "left" : align, "txt_align", 0, module.get());
    llvm::Value* weightValue =
        builder.CreateGlobalString(weight.empty() ? "400" : weight, "txt_weight", 0, module.get());
    builder.CreateCall(webRuntime("zelvo_draw_text"), {x, y, text, colour, sizeValue, alignValue, weightValue, width});
}

// Settles text, colour and alignment at compile time as far as literals allow, then emits values
// for whatever has to be computed in the frame, and hands everything to `emitDrawText`.
void LLVMGenerator::renderTextWidget(const WidgetFrame& frame) {
    const WidgetNode& node = frame.node;
    const TextStyle& style = node.textStyle;

    // The text: a literal as written, a variable's first value, or (for a
    // choice, a call, a member, a join or a variable of the logic section)
    // a value computed every frame.
    const Expression* source = widgets::propertyValue(node, "உரை");
    // Stays empty for the other kinds of expression; those count on the live path below, which
    // does not use it.
    std::string text;
    if (auto* literal = dynamic_cast<const StringLiteral*>(source)) text = literal->text();
    else if (auto* number = dynamic_cast<const NumberLiteral*>(source)) text = number->value;
    else if (auto* decimal = dynamic_cast<const DoubleLiteral*>(source)) text = decimal->value;
    else if (auto* variable = dynamic_cast<const VariableAccess*>(source)) text = initialTextOf(*program, variable->name);

    // The parser's default black reads as white on the dark default page,
    // unless the program asked for a colour.
    bool colourGiven = widgets::hasProperty(node, "style_நிறம்") || widgets::hasProperty(node, "நிறம்");
    std::string colour = style.colour.empty() ? "#ffffff" : style.colour;
    if (colour == "#000000" && !colourGiven) colour = "#ffffff";
    std::string weight = weightOf(style);

    // An alignment in the style shuts out the property keys; they are looked at only when it is
    // empty.
    std::string alignText = style.align;
    if (alignText.empty())
        for (const char* key : ALIGN_TEXT_KEYS)
            if (widgets::hasProperty(node, key)) {
                alignText = widgets::expressionText(widgets::propertyValue(node, key));
                break;
            }
    std::string align = "left";
    llvm::Value* x = frame.x;
    // Either the word or the node's alignment is enough, and centre is tested before right: the
    // word "right" on a node with alignment 4 is centred. The anchor moves with the choice: from x
    // 100 and width 300 it becomes 250 for centre and 400 for right.
    if (isOneOf(alignText, CENTRE_WORDS) || alignmentIn(node, kCentreAlignments)) {
        align = "center";
        x = builder.CreateFAdd(x, builder.CreateFMul(frame.width, llvm::ConstantFP::get(builder.getFloatTy(), 0.5)));
    } else if (isOneOf(alignText, RIGHT_WORDS) || alignmentIn(node, kRightAlignments)) {
        align = "right";
        x = builder.CreateFAdd(x, frame.width);
    }

    llvm::Value* colourValue = nullptr;
    // The expression itself is emitted when there is one, so a computed colour works; the
    // compile-time colour is then only the fallback.
    const char* colourKey = widgets::hasProperty(node, "style_நிறம்") ? "style_நிறம்" : "நிறம்";
    if (const Expression* given = widgets::propertyValue(node, colourKey))
        colourValue = emitStringValue(given, colour);
    else
        colourValue = builder.CreateGlobalString(colour, "txt_col", 0, module.get());

    // A text its parent measured is drawn from the value it measured.
    llvm::Value* textValue = nullptr;
    // The value is copied out before the erase, which invalidates the iterator. Erasing ends the
    // entry's use, so the next time this node is measured new code is emitted instead of reusing
    // an old value.
    if (auto measured = liveTexts.find(&node); measured != liveTexts.end()) {
        textValue = measured->second.text;
        liveTexts.erase(measured);
    } else if (isLiveText(node)) {
        textValue = emitStringValue(source, "");
    } else {
        textValue = builder.CreateGlobalString(text, "txt_str", 0, module.get());
    }
    emitDrawText(x, frame.y, textValue, colourValue, fontSizeOf(style), align, weight, frame.width);
}
