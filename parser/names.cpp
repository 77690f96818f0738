// The name rule: which tokens may name a variable, parameter, function,
// method, structure, loop or lambda variable or enumeration member. Statement
// words, a few property words and the widget kinds all serve as names; the
// text plays no part.

#include <algorithm>
#include <array>

#include "parser/parser.h"

namespace {

constexpr std::array nameKinds = {
    TokenType::KEYWORD, TokenType::IDENTIFIER, TokenType::HEIGHT,     TokenType::WIDTH,
    TokenType::STYLE,   TokenType::ON_PRESS,   TokenType::BACKGROUND, TokenType::PAGE,
};

}  // namespace

bool isValidVariableName(const Token& token) {
    if (std::find(nameKinds.begin(), nameKinds.end(), token.type) != nameKinds.end()) return true;
    return isWidgetToken(token);
}
