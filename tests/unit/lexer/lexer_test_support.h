/*
 * Runs the lexer on a text and turns the outcome into something a test can compare. lex and
 * lexError both run the Lexer inside captureReport and treat opposite outcomes as failures: lex
 * expects no report, lexError expects one. lexDump passes the tokens from lex to dump, which names
 * each kind through kindName. An unexpected outcome is recorded with ADD_FAILURE, which does not
 * stop the test, so the caller goes on with an empty or default result.
 */
#pragma once

// Test support for the lexer: run it on a text and show the token list as
// one readable line, or get the error report it ended with.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "lexer/lexer.h"
#include "tests/unit/support/report_capture.h"

namespace lexertest {

inline const char* kindName(TokenType type) {
    // The position in this table is the numeric value of the TokenType, so the order must follow
    // the enum exactly. The RESERVED entries hold their places: RESERVED_13 stands at index 13. A
    // row dropped or added in the middle would give every later kind a wrong name.
    static const char* const NAMES[] = {
        "KEYWORD",
        "IDENTIFIER",
        "NUMBER",
        "STRING",
        "CHAR",
        "BOOLEAN",
        "PRIVATE",
        "PERCENT",
        "OPERATOR",
        "LPAREN",
        "RPAREN",
        "COLON",
        "QUESTION",
        "RESERVED_13",
        "DOT",
        "LBRACKET",
        "RBRACKET",
        "LBRACE",
        "RBRACE",
        "WEB_APP",
        "DATABASE_MANAGER",
        "FIREBASE_CONFIG",
        "HEADER",
        "UI_BODY",
        "DEFINITION",
        "COLUMN",
        "ROW",
        "STACK",
        "WRAP",
        "LIST_VIEW",
        "GRID_VIEW",
        "CROSS_AXIS_COUNT",
        "CONTAINER",
        "PADDING",
        "SIZED_BOX",
        "HEIGHT",
        "WIDTH",
        "TEXT",
        "BUTTON",
        "STYLE",
        "BUTTON_STYLE",
        "BUTTON_BACKGROUND",
        "TEXT_COLOR",
        "RADIUS",
        "SHADOW",
        "ON_PRESS",
        "TEXT_BUTTON",
        "TEXT_BUTTON_STYLE",
        "CHECKBOX",
        "SWITCH",
        "RADIO",
        "SLIDER",
        "BOTTOM_LINE",
        "IMAGE",
        "SOURCE",
        "BOX_STYLE",
        "BOX_BACKGROUND",
        "BACKGROUND",
        "ASPECT_RATIO",
        "EXPANDED",
        "FLEXIBLE",
        "SPACER",
        "FLEX",
        "CIRCLE_AVATAR",
        "BORDER_COLOR",
        "BORDER_WIDTH",
        "ALERT",
        "BOTTOM_NAV",
        "BOTTOM_NAV_ITEM",
        "BOTTOM_NAV_SELECTED",
        "SELECTED_COLOR",
        "UNSELECTED_COLOR",
        "TAB_BAR",
        "TAB_ITEM",
        "TAB_SELECTED",
        "PAGE",
        "NAVIGATE",
        "TITLE",
        "TEXT_FIELD",
        "HINT",
        "SET_STATE",
        "BACKGROUND_IMAGE",
        "BACKGROUND_VIDEO",
        "SNACK_BAR",
        "CARD",
        "CARD_STYLE",
        "LIST_TILE",
        "ELEVATION",
        "SEARCH_BAR",
        "SEARCH_HINT",
        "SEARCH_ICON",
        "CLEAR_ICON",
        "SEARCH_STYLE",
        "BADGE",
        "BADGE_STYLE",
        "ALERT_STYLE",
        "FIELD_BACKGROUND",
        "FONT_SIZE",
        "RTDB_INSERT",
        "RTDB_UPDATE",
        "RTDB_DELETE",
        "RTDB_READ",
        "ANIMATION",
        "DURATION",
        "CURVE",
        "TARGET",
        "TRIGGER",
        "CLEAR",
        "VANISH",
        "GROW",
        "SHRINK",
        "SLIDE_LEFT",
        "SLIDE_RIGHT",
        "SLIDE_UP",
        "SLIDE_DOWN",
        "TURN_RIGHT",
        "TURN_LEFT",
        "MOVE_X",
        "MOVE_Y",
        "ANIM_COLOR",
        "ANIM_WIDTH",
        "ANIM_HEIGHT",
        "ANIM_RADIUS",
        "BOUNCE",
        "REBOUND",
        "FADE_SLIDE",
        "FLY",
        "SLOW_CHANGE",
        "PUSH_CHANGE",
        "SPREAD_CHANGE",
        "INDENT",
        "DEDENT",
        "RESERVED_132",
        "BITWISE_NOT",
        "RESERVED_134",
        "INCREMENT",
        "DECREMENT",
        "COMPOUND_ASSIGN",
        "RESERVED_138",
        "UNARY_PLUS",
        "UNARY_MINUS",
        "NEWLINE",
        "COMMA",
        "ASSIGN",
        "INVALID",
        "STAR",
        "END_OF_FILE",
    };
    // The unsigned cast lets one comparison cover both ends of the range; a value beyond the table
    // shows as "?".
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(NAMES) ? NAMES[index] : "?";
}

// "KIND value" per token, joined by " | "; empty values show no text, and
// every token's line follows an '@' when `withLines` is set.
inline std::string dump(const TokenList& tokens, bool withLines = false) {
    std::string text;
    for (const Token& token : tokens) {
        // Adds the separator before each token except the first. This works because kindName
        // returns no empty name, so the text is filled after one token.
        if (!text.empty()) text += " | ";
        text += kindName(token.type);
        if (!token.value.empty()) text += " " + token.value;
        if (withLines) text += "@" + std::to_string(token.line);
    }
    return text;
}

// The token list; a lexical error fails the test and gives an empty list.
inline TokenList lex(const std::string& source) {
    // Declared outside the lambda because captureReport hands back only the report; the token list
    // leaves through the captured reference.
    TokenList tokens;
    auto report = testsupport::captureReport([&] { tokens = Lexer(source, "test.src").tokenize(); });
    if (report) {
        ADD_FAILURE() << "unexpected report " << report->code << " at line " << report->line << " for: " << source;
        // The test continues after this, so a caller should assert the size of the list before it
        // indexes into it.
        return {};
    }
    return tokens;
}

// When the text does not lex, the result is an empty string, on top of the failure already
// recorded by lex.
inline std::string lexDump(const std::string& source, bool withLines = false) {
    return dump(lex(source), withLines);
}

// The report a text ends with; a text that lexes fails the test.
inline testsupport::Report lexError(const std::string& source) {
    // The tokens are dropped, since only the report matters. The Lexer is built inside the lambda,
    // so a report raised during construction is captured too.
    auto report = testsupport::captureReport([&] { Lexer(source, "test.src").tokenize(); });
    if (!report) {
        ADD_FAILURE() << "no report for: " << source;
        // A default report keeps the line below from reading an empty optional; the caller's own
        // checks then run against default values.
        return {};
    }
    return *report;
}

}  // namespace lexertest
