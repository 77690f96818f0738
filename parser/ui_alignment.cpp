// Alignment words as data: the nine positions, and the short words that
// only a row understands (a row runs left to right, so "left" means the
// middle of its left edge).

#include "parser/ui_alignment.h"

#include <string_view>

#include "parser/parser.h"

namespace {

struct AlignmentWord {
    std::string_view word;
    சீரமைப்பு_வகை value;
};

constexpr AlignmentWord alignmentWords[] = {
    {"மேல்_இடது", சீரமைப்பு_வகை::TopLeft},      {"மேல்_மையம்", சீரமைப்பு_வகை::TopCenter},
    {"மேல்_வலது", சீரமைப்பு_வகை::TopRight},     {"மைய_இடது", சீரமைப்பு_வகை::CenterLeft},
    {"மையம்", சீரமைப்பு_வகை::Center},           {"மைய_வலது", சீரமைப்பு_வகை::CenterRight},
    {"கீழ்_இடது", சீரமைப்பு_வகை::BottomLeft},   {"கீழ்_மையம்", சீரமைப்பு_வகை::BottomCenter},
    {"கீழ்_வலது", சீரமைப்பு_வகை::BottomRight},
};

constexpr AlignmentWord rowShortWords[] = {
    {"இடது", சீரமைப்பு_வகை::CenterLeft},
    {"வலது", சீரமைப்பு_வகை::CenterRight},
    {"மேல்", சீரமைப்பு_வகை::TopCenter},
    {"கீழ்", சீரமைப்பு_வகை::BottomCenter},
};

template <typename Table>
bool lookUp(const Table& table, const std::string& word, சீரமைப்பு_வகை& alignment) {
    for (const AlignmentWord& entry : table) {
        if (entry.word == word) {
            alignment = entry.value;
            return true;
        }
    }
    return false;
}

}  // namespace

std::string alignmentWordOf(const Expression* value, bool acceptText) {
    if (auto* get = dynamic_cast<const GetExpression*>(value)) return get->member.value;
    if (auto* name = dynamic_cast<const VariableAccess*>(value)) return name->name;
    if (auto* text = dynamic_cast<const StringLiteral*>(value); text && acceptText) return text->value;
    return "";
}

void applyAlignmentWord(const std::string& word, சீரமைப்பு_வகை& alignment, bool shortWords) {
    if (lookUp(alignmentWords, word, alignment)) return;
    if (shortWords) lookUp(rowShortWords, word, alignment);
}

// alignment -> 'சீரமைப்பு' ':' expression
// The value is only looked at, never kept: a word that names no position
// leaves the alignment as it was.
void Parser::parseAlignmentEntry(சீரமைப்பு_வகை& alignment, bool acceptText, bool shortWords) {
    stepOver();
    consume(TokenType::COLON, "ஸெவோ-202");
    ExpressionPtr value = parseAssignment();
    applyAlignmentWord(alignmentWordOf(value.get(), acceptText), alignment, shortWords);
}
