#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "lexer/token_text.h"

// Token kinds carry fixed numbers: later stages compare them by number, so
// every value from 0 to 146 keeps its place even where no text produces it.
enum class TokenType : int32_t {
    KEYWORD = 0,
    IDENTIFIER = 1,
    NUMBER = 2,
    STRING = 3,
    CHAR = 4,
    BOOLEAN = 5,
    PRIVATE = 6,
    PERCENT = 7,
    OPERATOR = 8,
    LPAREN = 9,
    RPAREN = 10,
    COLON = 11,
    QUESTION = 12,
    RESERVED_13 = 13,
    DOT = 14,
    LBRACKET = 15,
    RBRACKET = 16,
    LBRACE = 17,
    RBRACE = 18,
    WEB_APP = 19,
    DATABASE_MANAGER = 20,
    FIREBASE_CONFIG = 21,
    HEADER = 22,
    UI_BODY = 23,
    DEFINITION = 24,
    COLUMN = 25,
    ROW = 26,
    STACK = 27,
    WRAP = 28,
    LIST_VIEW = 29,
    GRID_VIEW = 30,
    CROSS_AXIS_COUNT = 31,
    CONTAINER = 32,
    PADDING = 33,
    SIZED_BOX = 34,
    HEIGHT = 35,
    WIDTH = 36,
    TEXT = 37,
    BUTTON = 38,
    STYLE = 39,
    BUTTON_STYLE = 40,
    BUTTON_BACKGROUND = 41,
    TEXT_COLOR = 42,
    RADIUS = 43,
    SHADOW = 44,
    ON_PRESS = 45,
    TEXT_BUTTON = 46,
    TEXT_BUTTON_STYLE = 47,
    CHECKBOX = 48,
    SWITCH = 49,
    RADIO = 50,
    SLIDER = 51,
    BOTTOM_LINE = 52,
    IMAGE = 53,
    SOURCE = 54,
    BOX_STYLE = 55,
    BOX_BACKGROUND = 56,
    BACKGROUND = 57,
    ASPECT_RATIO = 58,
    EXPANDED = 59,
    FLEXIBLE = 60,
    SPACER = 61,
    FLEX = 62,
    CIRCLE_AVATAR = 63,
    BORDER_COLOR = 64,
    BORDER_WIDTH = 65,
    ALERT = 66,
    BOTTOM_NAV = 67,
    BOTTOM_NAV_ITEM = 68,
    BOTTOM_NAV_SELECTED = 69,
    SELECTED_COLOR = 70,
    UNSELECTED_COLOR = 71,
    TAB_BAR = 72,
    TAB_ITEM = 73,
    TAB_SELECTED = 74,
    PAGE = 75,
    NAVIGATE = 76,
    TITLE = 77,
    TEXT_FIELD = 78,
    HINT = 79,
    SET_STATE = 80,
    BACKGROUND_IMAGE = 81,
    BACKGROUND_VIDEO = 82,
    SNACK_BAR = 83,
    CARD = 84,
    CARD_STYLE = 85,
    LIST_TILE = 86,
    ELEVATION = 87,
    SEARCH_BAR = 88,
    SEARCH_HINT = 89,
    SEARCH_ICON = 90,
    CLEAR_ICON = 91,
    SEARCH_STYLE = 92,
    BADGE = 93,
    BADGE_STYLE = 94,
    ALERT_STYLE = 95,
    FIELD_BACKGROUND = 96,
    FONT_SIZE = 97,
    RTDB_INSERT = 98,
    RTDB_UPDATE = 99,
    RTDB_DELETE = 100,
    RTDB_READ = 101,
    ANIMATION = 102,
    DURATION = 103,
    CURVE = 104,
    TARGET = 105,
    TRIGGER = 106,
    CLEAR = 107,
    VANISH = 108,
    GROW = 109,
    SHRINK = 110,
    SLIDE_LEFT = 111,
    SLIDE_RIGHT = 112,
    SLIDE_UP = 113,
    SLIDE_DOWN = 114,
    TURN_RIGHT = 115,
    TURN_LEFT = 116,
    MOVE_X = 117,
    MOVE_Y = 118,
    ANIM_COLOR = 119,
    ANIM_WIDTH = 120,
    ANIM_HEIGHT = 121,
    ANIM_RADIUS = 122,
    BOUNCE = 123,
    REBOUND = 124,
    FADE_SLIDE = 125,
    FLY = 126,
    SLOW_CHANGE = 127,
    PUSH_CHANGE = 128,
    SPREAD_CHANGE = 129,
    INDENT = 130,
    DEDENT = 131,
    RESERVED_132 = 132,
    BITWISE_NOT = 133,
    RESERVED_134 = 134,
    INCREMENT = 135,
    DECREMENT = 136,
    COMPOUND_ASSIGN = 137,
    RESERVED_138 = 138,
    UNARY_PLUS = 139,
    UNARY_MINUS = 140,
    NEWLINE = 141,
    COMMA = 142,
    ASSIGN = 143,
    INVALID = 144,
    STAR = 145,
    END_OF_FILE = 146,
};

// A token as the lexer hands it on: 24 bytes, its text a view into the
// source it was read from or into fixed text. The token list that holds it
// keeps that source alive; a node that keeps a token copies it into a
// NodeToken, so the tree never points into the source.
struct Token {
    TokenType type = TokenType::INVALID;
    int32_t line = 0;
    TokenView value;

    Token() = default;
    Token(TokenType type, TokenView value, int32_t line) : type(type), line(line), value(value) {}
};
static_assert(sizeof(Token) == 24, "a large source makes millions of tokens");

// A token as a node of the tree keeps it, with a text of its own. Kind and
// line share one word, so that it takes 40 bytes, not 48.
struct NodeToken {
    TokenType type = TokenType::INVALID;
    int32_t line = 0;
    TokenText value;

    NodeToken() = default;
    NodeToken(TokenType type, TokenText value, int32_t line) : type(type), line(line), value(std::move(value)) {}
    NodeToken(const Token& token) : type(token.type), line(token.line), value(std::string_view(token.value)) {}
};
static_assert(sizeof(NodeToken) == 40, "nearly every node keeps one");
