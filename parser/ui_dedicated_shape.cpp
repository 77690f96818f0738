// The shape every dedicated widget parser shares: an entry list of
// animation, fixed-key, property and child entries with no separator needed
// between them, and for some kinds a trailing list of children. The
// expanded widget is the plainest member and lives here as the model.

#include "parser/parser.h"
#include "parser/ui_widget_parts.h"

bool Parser::atKeyOf(KeyRule rule) const {
    TokenType kind = peek().type;
    bool sizeWord = kind == TokenType::IDENTIFIER || kind == TokenType::HEIGHT || kind == TokenType::WIDTH;
    switch (rule) {
    case KeyRule::None:
        return false;
    case KeyRule::Identifier:
        return kind == TokenType::IDENTIFIER && nextIsColon();
    case KeyRule::IdentifierOrStyle:
        return (kind == TokenType::IDENTIFIER || kind == TokenType::STYLE) && nextIsColon();
    case KeyRule::AnyToken:
        return nextIsColon();
    case KeyRule::Size:
        return sizeWord && nextIsColon();
    case KeyRule::StrictSize:
        return sizeWord;
    }
    return false;
}

bool Parser::atChildOf(ChildRule rule) const {
    if (rule == ChildRule::None) return false;
    return isWidgetToken(peek()) || (rule == ChildRule::WidgetsAndPage && atKind(TokenType::PAGE));
}

void Parser::openEntryList(int line) {
    skipNewlines();
    consume(TokenType::LPAREN, "ஸெவோ-203", line);
}

// entries -> { animation | fixed_entry | property | child | other_token } up to ')'
// `fixedEntry` reads a member's own keys and says whether it took one.
void Parser::readDedicatedEntries(WidgetParts& parts, const EntryRules& rules,
                                  const std::function<bool()>& fixedEntry) {
    while (true) {
        skipEntrySeparators();
        if (atListEnd()) break;
        if (rules.animation && atAnimationWord()) {
            stepOver();
            parts.animation = parseAnimation();
        } else if (fixedEntry && fixedEntry()) {
        } else if (rules.childrenBeforeKeys && atChildOf(rules.children)) {
            parseChildEntry(parts.children);
        } else if (atKeyOf(rules.keys)) {
            parsePropertyEntry(parts.properties);
        } else if (atChildOf(rules.children)) {
            parseChildEntry(parts.children);
        } else {
            stepOver();
        }
        skipComma();
    }
}

// children -> { widget [','] } up to ')'
// Every entry goes to the dispatcher, whatever it is. With `sectionCheck` a
// section word is an error, reported at `errorLine`, which follows the line
// of each child read when `followChildren`.
void Parser::readChildList(StatementList& children, bool sectionCheck, int errorLine, bool followChildren) {
    while (true) {
        skipEntrySeparators();
        if (atListEnd()) break;
        if (sectionCheck && atSectionWord()) பிழை("ஸெவோ-204", errorLine);
        StatementPtr child = parseWidget();
        if (child && followChildren) errorLine = child->line;
        if (child) children.push_back(std::move(child));
        skipComma();
    }
}

// A second list may start on a later, even deeper-indented line. The line
// ends and indentation before it are taken only when the '(' is there: a
// widget that ends an indented block must leave the block's DEDENT to it.
bool Parser::stepToTrailingList() {
    size_t at = static_cast<size_t>(current);
    while (tokens[at].type == TokenType::NEWLINE) ++at;
    while (tokens[at].type == TokenType::INDENT || tokens[at].type == TokenType::DEDENT) ++at;
    if (tokens[at].type != TokenType::LPAREN) return false;
    current = static_cast<int32_t>(at);
    return true;
}

// trailing -> [ '(' children ')' ]
void Parser::parseTrailingChildList(StatementList& children, TrailingList kind) {
    if (kind == TrailingList::None || !stepToTrailingList()) return;
    int line = peek().line;
    stepOver();
    readChildList(children, kind != TrailingList::Plain, line, kind == TrailingList::SectionCheckedAtLastChild);
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
}

// expanded -> 'விரிவாக்கம்' '(' { 'பங்கு' ':' expression | property | child } ')' [ trailing ]
StatementPtr Parser::parseExpanded(int line) {
    openEntryList(line);
    WidgetParts parts;
    readDedicatedEntries(parts, {KeyRule::IdentifierOrStyle, ChildRule::WidgetsAndPage}, [&] {
        if (!atKind(TokenType::FLEX)) return false;
        stepOver();
        consume(TokenType::COLON, "ஸெவோ-202");
        parts.properties["flex"] = parseAssignment();
        return true;
    });
    consume(TokenType::RPAREN, "ஸெவோ-204", line);
    parseTrailingChildList(parts.children, TrailingList::Plain);
    return parts.finish(std::make_unique<ExpandedNode>(std::move(parts.children)));
}
