// The widget dispatcher: the widget word decides which parser reads the
// widget. The rows are data, tried in order; a word that no row names is a
// generic widget.

#include <string_view>
#include <vector>

#include "parser/parser.h"

namespace {

using WidgetReader = StatementPtr (*)(Parser&, const Token& word);

struct WidgetRow {
    std::vector<TokenType> kinds;
    std::vector<std::string_view> words;  // identifier spellings, compared in full
    WidgetReader read;

    bool selects(const Token& token) const {
        for (TokenType kind : kinds)
            if (token.type == kind) return true;
        if (token.type != TokenType::IDENTIFIER) return false;
        for (std::string_view word : words)
            if (token.value == word) return true;
        return false;
    }
};

// The dedicated parsers are handed the word's line with the word already
// stepped over.
template <StatementPtr (Parser::*parse)(int)>
StatementPtr dedicated(Parser& parser, const Token& word) {
    parser.stepOver();
    return (parser.*parse)(word.line);
}

// The list view also keeps the spelling that named it.
StatementPtr listView(Parser& parser, const Token& word) {
    parser.stepOver();
    return parser.parseListView(word.line, word.type == TokenType::LIST_VIEW ? "பட்டியல்_காட்சி" : word.value);
}

// The kinds read inside the dispatcher step over their word themselves.
template <StatementPtr (Parser::*parse)()>
StatementPtr inlineKind(Parser& parser, const Token&) {
    return (parser.*parse)();
}

const std::vector<WidgetRow> widgetRows = {
    {{TokenType::WRAP}, {"மடிப்பு"}, dedicated<&Parser::parseWrap>},
    {{TokenType::EXPANDED}, {"விரிவாக்கம்"}, dedicated<&Parser::parseExpanded>},
    {{TokenType::FLEXIBLE, TokenType::FLEX}, {"நெகிழ்வு"}, dedicated<&Parser::parseFlexible>},
    {{TokenType::SPACER}, {"வெற்றிடம்"}, dedicated<&Parser::parseSpacer>},
    {{}, {"பிரிப்பான்"}, dedicated<&Parser::parseDivider>},
    {{}, {"உருளும்பட்டை", "Scrollbar", "SingleChildScrollView"}, dedicated<&Parser::parseScrollbar>},
    {{TokenType::BOTTOM_NAV}, {"அடிப்பகுதி", "BottomNavigationBar", "NavigationBar"}, dedicated<&Parser::parseBottomNav>},
    {{TokenType::BOTTOM_NAV_ITEM},
     {"அடி_உருப்படி", "BottomNavigationBarItem", "NavigationDestination"},
     dedicated<&Parser::parseNavItem>},
    {{TokenType::TAB_BAR}, {"தத்தல்", "TabBar", "Tabs"}, dedicated<&Parser::parseTabBar>},
    {{TokenType::TAB_ITEM}, {"தத்தல்_உருப்படி", "TabItem", "Tab"}, dedicated<&Parser::parseTabItem>},
    {{TokenType::PAGE}, {"பக்கம்", "PageView", "Page"}, dedicated<&Parser::parsePage>},
    {{TokenType::LIST_VIEW}, {"பட்டியல்_காட்சி", "சுழலி", "சுழல்_காட்சி", "கேரோசல்", "Carousel"}, listView},
    {{TokenType::GRID_VIEW}, {"கட்டம்_காட்சி"}, dedicated<&Parser::parseGridView>},
    {{TokenType::CONTAINER}, {"பெட்டி"}, dedicated<&Parser::parseContainer>},
    {{TokenType::PADDING}, {"உள்_இவெ"}, dedicated<&Parser::parsePadding>},
    {{TokenType::SIZED_BOX}, {"இவெ"}, dedicated<&Parser::parseSizedBox>},
    {{TokenType::COLUMN}, {"நெடுவரிசை"}, dedicated<&Parser::parseColumn>},
    {{TokenType::ROW}, {"கிடைவரிசை"}, dedicated<&Parser::parseRow>},
    {{TokenType::STACK}, {"அடுக்கி"}, dedicated<&Parser::parseStack>},
    {{TokenType::TEXT_BUTTON}, {"உரைபொத்தான்"}, dedicated<&Parser::parseTextButton>},
    {{TokenType::SNACK_BAR}, {"அறிவிப்பு_பட்டை"}, dedicated<&Parser::parseSnackBar>},
    {{TokenType::CARD}, {"அட்டை"}, inlineKind<&Parser::parseCard>},
    {{TokenType::LIST_TILE}, {"பட்டியல்_உருப்படி"}, inlineKind<&Parser::parseListTile>},
    {{TokenType::CHECKBOX, TokenType::TEXT_FIELD, TokenType::SEARCH_BAR},
     {"உரைபெட்டி", "உள்ளீட்டு_பெட்டி", "கடவுமறை", "தேடுபொறி", "தேடல்_பட்டை", "தேர்வுபெட்டி"},
     inlineKind<&Parser::parseInputField>},
    {{TokenType::ALERT}, {"எச்சரிக்கை"}, inlineKind<&Parser::parseAlert>},
};

}  // namespace

// widget -> 'எனில்' conditional | dedicated_widget | inline_widget | generic_widget
StatementPtr Parser::parseWidget() {
    NestingGuard guard(*this);
    if (checkKeyword("எனில்")) return parseIfStatement();
    const Token word = peek();
    for (const WidgetRow& row : widgetRows)
        if (row.selects(word)) return row.read(*this, word);
    return parseGenericWidget();
}
