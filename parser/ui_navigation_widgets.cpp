// Navigation bar and items, tabs and tab items, pages and the scroll view.
// They differ only in their type text, which tokens start a child, and
// whether children may follow in a trailing list; the table holds that.

#include <string_view>

#include "parser/parser.h"
#include "parser/ui_widget_parts.h"

namespace {

struct NavigationKind {
    std::string_view type;
    ChildRule children;
    TrailingList trailing;
};

constexpr NavigationKind bottomNav{"அடிப்பகுதி", ChildRule::Widgets, TrailingList::SectionChecked};
constexpr NavigationKind navItem{"அடி_உருப்படி", ChildRule::None, TrailingList::None};
constexpr NavigationKind tabBar{"தத்தல்", ChildRule::Widgets, TrailingList::SectionChecked};
constexpr NavigationKind tabItem{"தத்தல்_உருப்படி", ChildRule::WidgetsAndPage, TrailingList::None};
constexpr NavigationKind page{"பக்கம்", ChildRule::WidgetsAndPage, TrailingList::SectionChecked};
constexpr NavigationKind scrollView{"உருளும்பட்டை", ChildRule::WidgetsAndPage, TrailingList::SectionChecked};

}  // namespace

// navigation -> word '(' { animation | property | child } ')' [ trailing ]
StatementPtr Parser::parseNavigationWidget(int line, std::string_view type, ChildRule children,
                                           TrailingList trailing) {
    openEntryList(line);
    WidgetParts parts;
    readDedicatedEntries(parts, {KeyRule::AnyToken, children});
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
    parseTrailingChildList(parts.children, trailing);
    return parts.finish(std::make_unique<WidgetNode>(std::string(type), PropertyMap{}, std::move(parts.children)));
}

// bottom_nav -> 'அடிப்பகுதி' navigation
StatementPtr Parser::parseBottomNav(int line) {
    return parseNavigationWidget(line, bottomNav.type, bottomNav.children, bottomNav.trailing);
}

// nav_item -> 'அடி_உருப்படி' navigation   (no children)
StatementPtr Parser::parseNavItem(int line) {
    return parseNavigationWidget(line, navItem.type, navItem.children, navItem.trailing);
}

// tab_bar -> 'தத்தல்' navigation
StatementPtr Parser::parseTabBar(int line) {
    return parseNavigationWidget(line, tabBar.type, tabBar.children, tabBar.trailing);
}

// tab_item -> 'தத்தல்_உருப்படி' navigation   (no second list)
StatementPtr Parser::parseTabItem(int line) {
    return parseNavigationWidget(line, tabItem.type, tabItem.children, tabItem.trailing);
}

// page -> 'பக்கம்' navigation
StatementPtr Parser::parsePage(int line) {
    return parseNavigationWidget(line, page.type, page.children, page.trailing);
}

// scroll_view -> 'உருளும்பட்டை' navigation
StatementPtr Parser::parseScrollbar(int line) {
    return parseNavigationWidget(line, scrollView.type, scrollView.children, scrollView.trailing);
}
