#pragma once

// The alignment words of the widget vocabulary and the values they name.

#include <string>

#include "parser/ast.h"

// The word an alignment value spells: the member of a qualified name (the
// part after the last dot) or a plain name, and a text literal's text where
// `acceptText`; empty for any other expression.
std::string alignmentWordOf(const Expression* value, bool acceptText);

// Sets `alignment` when `word` is one of the nine alignment words (or, with
// `shortWords`, one of the row's four short words); otherwise leaves it.
void applyAlignmentWord(const std::string& word, சீரமைப்பு_வகை& alignment, bool shortWords);
