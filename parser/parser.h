#pragma once

// The recursive-descent parser: token list in, Program out. Every parsing
// operation of the system, the user-interface parser's included, is a member
// of this one class and shares its cursor and its error operation. The
// members are spread over one source file per construct family.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lexer/token.h"
#include "lexer/token_list.h"
#include "parser/ast.h"

// Types of the user-interface parser (parser/ui_widget_parts.h,
// parser/ui_style_blocks.h).
struct WidgetParts;
struct EntryRules;
struct AnimationTargets;
enum class KeyRule;
enum class ChildRule;
enum class TrailingList;
enum class Arrangement;
enum class StyleBlock;
enum class StyleContext;

// What one structure parse gathers before it builds the node.
struct StructBody;

class Parser {
public:
    // Tables handed on after the parse. The pointer tables point into nodes
    // owned by the Program that parse() returns: keep both alive together.
    std::map<std::string, std::vector<Param>> functionParams;
    std::map<std::string, StructDefinitionStatement*> structDefinitions;
    std::map<std::string, AbstractStructDefinitionStatement*> abstractStructDefinitions;
    // The real paths of the files this compilation has taken.
    std::set<std::string> importedFiles;
    StatementList importedStatements;
    TokenList tokens;  // always ends with END_OF_FILE
    // Only for quoting lines in error reports: the token list's own source,
    // or the text given to the constructor, kept in ownSource.
    std::string ownSource;
    std::string_view source;
    std::string fileName;
    int32_t current = 0;
    std::map<std::string, std::map<std::string, int32_t>> enumDefinitions;
    int32_t functionDepth = 0;
    // How deep the parser's own recursion goes (real nesting only); bounded
    // so that the parser does not run out of stack.
    int32_t nestingDepth = 0;
    // The depth of the deepest subtree finished so far below the innermost
    // open guard, counted bottom up with the links of flat chains; bounded so
    // that the stages that walk the tree do not run out of stack. A subtree
    // found too deep while it closes is reported by the next guard, or at the
    // end of the parse, at the line recorded here (0: none).
    int32_t childTreeDepth = 0;
    int32_t tooDeepLine = 0;
    // Nodes that copies of compound-assignment targets may still create in
    // this parse. A target holding such assignments doubles with every
    // level, so the total is bounded by the input's size.
    int64_t copyNodesLeft = 0;
    // The statements and expressions of the lists still being read, nested
    // lists above the lists around them: each list is then allocated once,
    // at its final size, instead of growing through a series of copies.
    StatementList pendingStatements;
    ExpressionList pendingExpressions;

    // Quotes lines from the source the tokens were read from.
    Parser(TokenList tokens, std::string filePath);
    // Quotes lines from `source` (none when it is empty). The parser of the
    // compiled file: a new compilation, whose own file counts as taken for
    // its imports.
    Parser(TokenList tokens, std::string source, std::string filePath);
    // The parser of an imported file: the same compilation, with the files
    // taken so far.
    Parser(std::set<std::string> takenFiles, TokenList tokens, std::string filePath);
    // `source` may point into the parser itself.
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    Program parse();

    // Cursor.
    const Token& peek() const;
    // The cursor hands out references into `tokens`, which never changes
    // during a parse: a token is copied only where a node keeps it.
    const Token& advance();
    bool is_at_end() const;
    bool check(TokenType type) const;
    bool checkKeyword(std::string_view text) const;
    bool match(std::initializer_list<std::string_view> operatorWords);
    const Token& consume(TokenType type, std::string_view code, int line = -1);
    void skipNewlines();
    void handleIndentation(int& depth);
    // The token `offset` places after the cursor, or null past the end.
    const Token* lookAhead(int offset) const;

    [[noreturn]] void பிழை(const std::string& code, int line);
    std::string getLineText(int line) const;

    // Statements.
    StatementPtr parseStatement(bool inStruct);
    StatementPtr parseExpressionStatement(ExpressionPtr expression);
    BlockPtr parseBlockStatement(bool inStruct);
    StatementPtr parsePrintStatement();
    StatementPtr parseIfStatement();
    std::pair<ExpressionPtr, BlockPtr> parseConditionalBranch();
    StatementPtr parseWhileStatement();
    StatementPtr parseForStatement();
    StatementPtr parseSwitchStatement();
    StatementPtr parseTryCatchStatement();
    StatementPtr parseWaitStatement();
    StatementPtr parseBreakStatement();
    StatementPtr parseContinueStatement();
    StatementPtr parsePassStatement();
    StatementPtr parseReturnStatement();
    StatementPtr parseFunctionDefinitionStatement(bool inStruct);
    StatementPtr parseStructDefinitionStatement();
    StatementPtr parseAbstractStructStatement();
    StatementPtr parseVagaiStatement();
    StatementPtr parseImportStatement();

    // Expressions, loosest binding first.
    ExpressionPtr parseExpression();
    ExpressionPtr parseAssignment();
    ExpressionPtr parseTernary();
    // Every binary level, "அல்லது" loosest to "பெருக்கு" tightest.
    ExpressionPtr parseLogicalOr();
    ExpressionPtr parseUnary();
    ExpressionPtr parseCall();
    ExpressionList parseArguments(int line);
    ExpressionPtr parseIndexExpression(ExpressionPtr object, int line);
    ExpressionPtr parsePrimary();
    ExpressionPtr parseListLiteral(int line);
    ExpressionPtr parseMapLiteral(int line);
    ExpressionPtr parseLambdaExpression();

    // Web application and realtime database.
    StatementPtr parseWebApp();
    StatementPtr parseRTDBReadStatement();
    ExpressionPtr parseRTDBInsertExpression();
    ExpressionPtr parseRTDBUpdateExpression();
    ExpressionPtr parseRTDBDeleteExpression();

    // User-interface parser.
    StatementPtr parseWidget();
    StatementPtr parseHeader();
    StatementPtr parseUIBody();
    StatementPtr parseDefinition();
    StatementPtr parseDatabaseManager();

    // Helpers shared by the construct families.
    class NestingGuard;
    std::vector<Param> parseParameterList(int nameLine);
    bool arrowLambdaStartsHere() const;
    ExpressionPtr parseArrowLambda();
    ExpressionPtr buildAssignment(ExpressionPtr target, const Token& op, ExpressionPtr value);
    void skipLayout();
    void expectColonNewlineIndent();
    StatementPtr parseSetStateStatement();
    StatementPtr parseExpressionFallback(bool inStruct);
    ExpressionPtr parseWidgetOrName();
    ExpressionPtr parseGrouping();
    ExpressionPtr parseColourName();
    ExpressionPtr readModifyValue(const Expression& target, const Token& op, ExpressionPtr value);
    void parseStructMember(StructBody& body);
    void parseStructGroup(StructBody& body, bool isPrivate);
    void parseStructMethod(StructBody& body);
    void parseStructField(StructBody& body, bool isPrivate);
    void parseStructStatementMember(StructBody& body, bool isPrivate);
    bool keepStructMember(StructBody& body, StatementPtr member, bool isPrivate);
    void checkStructParent(const StructBody& body, const Token& name, const Token& parent);

    // ---- User-interface parser (parser/ui_*.cpp) --------------------------
    // The sections of a web application, the widget dispatcher and the
    // parser of each widget kind, with the style blocks, press handlers and
    // animations they share. WidgetParts gathers a widget under construction.

    // Cursor steps of the widget parsers; none passes END_OF_FILE.
    void stepOver();
    bool atKind(TokenType type) const;  // END_OF_FILE compares like any kind
    bool nextIsColon() const;
    bool atListEnd() const;  // ')' or the end of input
    bool atWord(std::string_view text, std::initializer_list<TokenType> kinds) const;
    bool atSectionWord() const;
    void skipIndentation();
    void skipEntrySeparators();  // line ends, indentation and commas
    void skipLayoutTokens();     // line ends and indentation
    void skipComma();
    void parsePropertyEntry(PropertyMap& properties);
    void parseChildEntry(StatementList& children);

    // Sections and the realtime-database forms.
    std::unique_ptr<FirebaseConfigNode> parseFirebaseConfig();
    void parseHeaderEntry(PropertyMap& properties);
    ExpressionPtr parseDatabasePath(int line);
    void openDatabaseBraces();
    std::unique_ptr<MapLiteral> parseDatabaseData(int line);

    // Dispatcher, generic widget and the kinds the dispatcher reads itself.
    StatementPtr parseGenericWidget();
    void parseGenericEntry(WidgetParts& parts, int& positional);
    void parsePositionalArgument(PropertyMap& properties, int& positional);
    Token openInlineWidget();
    void readInlineEntries(const std::function<void()>& readEntry);
    StatementPtr parseCard();
    StatementPtr parseListTile();
    StatementPtr parseInputField();
    void parseInputText(PropertyMap& properties);
    StatementPtr parseAlert();
    void parseAlertProperties(WidgetParts& parts);

    // Style blocks, alignment and press handlers.
    void readStyleBlock(const std::function<void()>& readPair);
    void parseTextStyleBlock(WidgetParts& parts);
    void parseStyleWordEntry(PropertyMap& properties);
    void parseButtonStyleBlock(PropertyMap& properties);
    bool atStyleBlockWord(StyleBlock block) const;
    void parseKeyedStyleBlock(PropertyMap& properties, StyleBlock block, StyleContext context);
    bool atBoxStyleWord() const;
    void parseBoxStyleBlock(PropertyMap& properties);
    bool parseGenericStyleBlock(WidgetParts& parts);
    bool atAlignmentWord() const;
    void parseAlignmentEntry(சீரமைப்பு_வகை& alignment, bool acceptText, bool shortWords);
    bool atPressWord() const;
    void parsePressHandler(WidgetParts& parts, bool listTileForm);
    void parsePressStatements(StatementList& actions);
    void parsePressExpression(PropertyMap& properties);

    // Animation.
    bool atAnimationWord() const;
    std::unique_ptr<AnimationNode> parseAnimation();
    void parseAnimationSetting(AnimationNode& node);
    void parseAnimationTargets(AnimationNode& node);
    AnimationTargets parseAnimationTarget();
    PropertyMap parseProperties();

    // The shape the dedicated widget parsers share.
    bool atKeyOf(KeyRule rule) const;
    bool atChildOf(ChildRule rule) const;
    void openEntryList(int line);
    void readDedicatedEntries(WidgetParts& parts, const EntryRules& rules,
                              const std::function<bool()>& fixedEntry = {});
    void readChildList(StatementList& children, bool sectionCheck, int errorLine, bool followChildren);
    bool stepToTrailingList();
    void parseTrailingChildList(StatementList& children, TrailingList kind);
    void parseFixedEntry(PropertyMap& properties, const std::string& key);

    // Dedicated widget parsers; `line` is the widget word's line.
    StatementPtr parseExpanded(int line);
    StatementPtr parseFlexible(int line);
    StatementPtr parseSpacer(int line);
    StatementPtr parseDivider(int line);
    StatementPtr parseSpacerOrDivider(const std::string& type, bool divider);
    StatementPtr parseScrollbar(int line);
    StatementPtr parseBottomNav(int line);
    StatementPtr parseNavItem(int line);
    StatementPtr parseTabBar(int line);
    StatementPtr parseTabItem(int line);
    StatementPtr parsePage(int line);
    StatementPtr parseNavigationWidget(int line, std::string_view type, ChildRule children, TrailingList trailing);
    StatementPtr parseWrap(int line);
    StatementPtr parseColumn(int line);
    StatementPtr parseRow(int line);
    StatementPtr parseStack(int line);
    StatementPtr parseArranged(int line, Arrangement arrangement);
    bool opensPropertyForm(bool anyTokenKeys) const;
    StatementPtr parseListView(int line, std::string type);
    StatementPtr parseGridView(int line);
    void parseGridSpacing(PropertyMap& properties);
    StatementPtr parseContainer(int line);
    bool parseContainerEntry(PropertyMap& properties);
    void parseContainerBoxStyle(PropertyMap& properties);
    StatementPtr parsePadding(int line);
    StatementPtr parseSizedBox(int line);
    StatementPtr parseTextButton(int line);
    void parseTextButtonLabel(PropertyMap& properties);
    void parseTextButtonStyle(PropertyMap& properties);
    StatementPtr parseSnackBar(int line);
    void parseSnackBarKey(SnackBarNode& node);
    // ---- end of the user-interface parser ---------------------------------
};

// Counts one level of nesting for as long as it lives; past the limit the
// parse ends with a stack-overflow report instead of exhausting the stack.
// The links of a flat chain (a sum, an else-if chain, a member chain) are not
// nesting for the parser, which reads them in a loop, but each link is one
// level of the tree: they count only toward the tree's depth, which is
// measured bottom up, so that a long chain inside deep nesting is still caught.
class Parser::NestingGuard {
public:
    static constexpr int32_t limit = 200;
    static constexpr int32_t treeLimit = 2500;
    explicit NestingGuard(Parser& parser, int levels = 1);
    ~NestingGuard();
    // One more link of a chain: a level of the tree, not of the parser.
    void deeper();
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    Parser& parser;
    int32_t savedNesting;
    int32_t savedChildTreeDepth;
    int32_t treeLevels;
};

// The items pushed on `pending` from `base` on, taken off it as one list.
template <typename List>
List takePending(List& pending, std::size_t base) {
    List list;
    list.reserve(pending.size() - base);
    for (std::size_t at = base; at < pending.size(); ++at) list.push_back(std::move(pending[at]));
    pending.resize(base);
    return list;
}

// May this token name a variable, parameter, function, method, structure,
// loop or lambda variable or enumeration member? Depends on the kind only.
bool isValidVariableName(const Token& token);

// Does this token start a widget (a widget kind, a widget word, or the
// conditional widget "எனில்")?
bool isWidgetToken(const Token& token);

// Is the first parameter the receiver ("தான்" or "self")?
bool hasReceiver(const std::vector<Param>& params);

// The cursor's steps, inline: every token passes through them many times.

inline const Token& Parser::peek() const { return tokens[current]; }

inline bool Parser::is_at_end() const { return tokens[current].type == TokenType::END_OF_FILE; }

inline const Token& Parser::advance() {
    if (!is_at_end()) return tokens[current++];
    return tokens[current > 0 ? current - 1 : 0];
}

inline bool Parser::check(TokenType type) const { return !is_at_end() && peek().type == type; }

inline bool Parser::checkKeyword(std::string_view text) const {
    return peek().type == TokenType::KEYWORD && peek().value == text;
}

// Guards open and close around every statement and expression: inline.

inline Parser::NestingGuard::NestingGuard(Parser& parser, int levels)
    : parser(parser), savedNesting(parser.nestingDepth), savedChildTreeDepth(parser.childTreeDepth),
      treeLevels(levels) {
    if (parser.tooDeepLine != 0) parser.பிழை("ஸெவோ-381", parser.tooDeepLine);
    parser.childTreeDepth = 0;
    parser.nestingDepth += levels;
    if (parser.nestingDepth > limit) parser.பிழை("ஸெவோ-381", parser.peek().line);
}

// Hands this subtree's depth to the guard around it; never reports itself,
// since a report ends the run and a destructor may not.
inline Parser::NestingGuard::~NestingGuard() {
    const int32_t depth = treeLevels + parser.childTreeDepth;
    parser.nestingDepth = savedNesting;
    parser.childTreeDepth = std::max(savedChildTreeDepth, depth);
    if (depth > treeLimit && parser.tooDeepLine == 0) parser.tooDeepLine = std::max(parser.peek().line, 1);
}
