// Which tokens start a widget. The tables are data so that the name rule,
// the member-name test and the primary parser all agree on one list.

#include <algorithm>
#include <array>
#include <string_view>

#include "parser/parser.h"

namespace {

// Matched by token type alone, whatever the token's spelling. PAGE is not in the list, so a token
// of that type does not pass the widget test, while an identifier spelled "Page" does, through the
// word table below.
constexpr std::array widgetKinds = {
    TokenType::COLUMN,
    TokenType::ROW,
    TokenType::STACK,
    TokenType::WRAP,
    TokenType::LIST_VIEW,
    TokenType::GRID_VIEW,
    TokenType::CONTAINER,
    TokenType::PADDING,
    TokenType::SIZED_BOX,
    TokenType::TEXT,
    TokenType::BUTTON,
    TokenType::TEXT_BUTTON,
    TokenType::CHECKBOX,
    TokenType::SWITCH,
    TokenType::RADIO,
    TokenType::SLIDER,
    TokenType::BOTTOM_LINE,
    TokenType::IMAGE,
    TokenType::BOX_STYLE,
    TokenType::EXPANDED,
    TokenType::FLEXIBLE,
    TokenType::SPACER,
    TokenType::CIRCLE_AVATAR,
    TokenType::ALERT,
    TokenType::BOTTOM_NAV,
    TokenType::BOTTOM_NAV_ITEM,
    TokenType::TAB_BAR,
    TokenType::TAB_ITEM,
    TokenType::TEXT_FIELD,
    TokenType::SNACK_BAR,
    TokenType::CARD,
    TokenType::CARD_STYLE,
    TokenType::LIST_TILE,
    TokenType::SEARCH_BAR,
    TokenType::BADGE,
};

// Widget words that the lexer delivers as plain identifiers.
constexpr std::array<std::string_view, 54> widgetWords = {
    "பெட்டி",
    "மடிப்பு",
    "விரிவாக்கம்",
    "நெகிழ்வு",
    "அட்டை",
    "அட்டை_பாணி",
    "வெற்றிடம்",
    "பட்டியல்_காட்சி",
    "கட்டம்_காட்சி",
    "தேடுபொறி",
    "பட்டியல்_உருப்படி",
    "கடவுமறை",
    "உரைபெட்டி",
    "உள்ளீட்டு_பெட்டி",
    "சுழல்_காட்டி",
    "சுழலி",
    "காத்திருப்பு_அனிமேஷன்",
    "முன்னேற்றவரி",
    "மாற்றி",
    "வட்டத்தேர்வு",
    "உரைபொத்தான்",
    "உரை",
    "உள்_இவெ",
    "பெட்டி_பாணி",
    "அறிவிப்பு_பட்டை",
    "தேடல்_பட்டை",
    "தேடல்_பாணி",
    "வில்லை",
    "பேட்ஜ்",
    "உருளும்பட்டை",
    "Scrollbar",
    "SingleChildScrollView",
    "பிரிப்பான்",
    "பக்கம்",
    "PageView",
    "Page",
    "அடிப்பகுதி",
    "BottomNavigationBar",
    "NavigationBar",
    "அடி_உருப்படி",
    "BottomNavigationBarItem",
    "NavigationDestination",
    "தத்தல்",
    "TabBar",
    "Tabs",
    "தத்தல்_உருப்படி",
    "TabItem",
    "Tab",
    "எச்சரிக்கை",
    "AlertDialog",
    "Dialog",
    "கீழிறங்கி",
    "Dropdown",
    "MenuAnchor",
};

// Kept out of the word table because it must arrive as a KEYWORD token; parseWidget tests for the
// same word before it tries its rows and hands over to parseIfStatement.
constexpr std::string_view conditionalWidgetWord = "எனில்";

}  // namespace

// Looks at one token and consumes nothing. True does not promise a dedicated parser: a BADGE token
// passes here, yet no dispatcher row names it, so parseWidget sends it to parseGenericWidget.
bool isWidgetToken(const Token& token) {
    switch (token.type) {
    case TokenType::KEYWORD:
        return token.value == conditionalWidgetWord;
    case TokenType::IDENTIFIER:
        // The whole spelling must match, case included: "Tab" and "Tabs" pass as separate entries,
        // "tab" does not.
        return std::find(widgetWords.begin(), widgetWords.end(), token.value) != widgetWords.end();
    default:
        return std::find(widgetKinds.begin(), widgetKinds.end(), token.type) != widgetKinds.end();
    }
}
