// The parser's frame: construction, the token cursor, the error operation
// and the top-level loop.

#include <algorithm>
#include <cstring>

#include "diagnostics/error_dictionary.h"
#include "diagnostics/error_handler.h"
#include "parser/imported_sources.h"
#include "parser/parser.h"

namespace {

// A list that ends on anything but END_OF_FILE would let the cursor run off
// its end; the lexer never produces one, but the parser is also fed by hand.
void closeTokenList(TokenList& tokens) {
    if (!tokens.empty() && tokens.back().type == TokenType::END_OF_FILE) return;
    int32_t line = tokens.empty() ? 1 : tokens.back().line;
    tokens.push_back(Token{TokenType::END_OF_FILE, "", line});
}

constexpr long maxTopLevelPasses = 100001;

// A copied target never has more nodes than tokens unless it holds copies
// itself, so this allowance binds only on targets nested in targets.
constexpr int64_t copyNodesPerToken = 64;
constexpr int64_t copyNodesBase = 10000;

}  // namespace

Parser::Parser(TokenList tokens, std::string filePath) : Parser(std::move(tokens), std::string(), std::move(filePath)) {
    source = this->tokens.sourceText();
}

Parser::Parser(TokenList tokens, std::string text, std::string filePath)
    : tokens(std::move(tokens)), ownSource(std::move(text)), source(ownSource), fileName(std::move(filePath)) {
    closeTokenList(this->tokens);
    copyNodesLeft = copyNodesBase + copyNodesPerToken * static_cast<int64_t>(this->tokens.size());
    g_importedSources.clear();
    if (!fileName.empty()) importedFiles.insert(realPathOf(fileName));
}

Parser::Parser(std::set<std::string> takenFiles, TokenList tokens, std::string filePath)
    : importedFiles(std::move(takenFiles)), tokens(std::move(tokens)), fileName(std::move(filePath)) {
    closeTokenList(this->tokens);
    copyNodesLeft = copyNodesBase + copyNodesPerToken * static_cast<int64_t>(this->tokens.size());
}

// program -> { statement } END_OF_FILE
Program Parser::parse() {
    Program program;
    skipNewlines();
    for (long pass = 1; !is_at_end(); ++pass) {
        int32_t before = current;
        if (StatementPtr statement = parseStatement(false))
            program.statements.push_back(std::move(statement));
        else if (current == before)
            advance();  // the stray DEDENT or NEWLINE that gave no statement
        skipNewlines();
        if (is_at_end()) break;
        if (pass == maxTopLevelPasses) பிழை("ஸெவோ-291", peek().line);
    }
    if (tooDeepLine != 0) பிழை("ஸெவோ-381", tooDeepLine);
    StatementList all = std::move(importedStatements);
    importedStatements.clear();
    for (StatementPtr& statement : program.statements) all.push_back(std::move(statement));
    program.statements = std::move(all);
    return program;
}

bool Parser::match(std::initializer_list<std::string_view> operatorWords) {
    if (peek().type != TokenType::OPERATOR) return false;
    for (std::string_view word : operatorWords) {
        if (peek().value == word) {
            advance();
            return true;
        }
    }
    return false;
}

const Token& Parser::consume(TokenType type, std::string_view code, int line) {
    if (check(type)) return advance();
    பிழை(std::string(code), line == -1 ? peek().line : line);
}

void Parser::skipNewlines() {
    while (peek().type == TokenType::NEWLINE) advance();
}

void Parser::handleIndentation(int& depth) {
    while (peek().type == TokenType::INDENT || peek().type == TokenType::DEDENT) {
        depth = peek().type == TokenType::INDENT ? depth + 1 : std::max(depth - 1, 0);
        advance();
    }
}

const Token* Parser::lookAhead(int offset) const {
    size_t index = static_cast<size_t>(current) + static_cast<size_t>(offset);
    return index < tokens.size() ? &tokens[index] : nullptr;
}

void Parser::skipLayout() {
    while (peek().type == TokenType::NEWLINE || peek().type == TokenType::INDENT ||
           peek().type == TokenType::DEDENT)
        advance();
}

// A line of an imported file is reported in that file's own terms.
void Parser::பிழை(const std::string& code, int line) {
    const பிழைதகவல்& entry = பிழை_அகராதி.at(code);
    if (std::optional<SourcePlace> place = g_importedSources.placeOf(line))
        ErrorHandler::அறிக்கை(இலக்கணப்பிழை, code, entry.செய்தி, place->fileName, place->line, place->lineText,
                             entry.தீர்வு);
    ErrorHandler::அறிக்கை(இலக்கணப்பிழை, code, entry.செய்தி, fileName, line, getLineText(line), entry.தீர்வு);
}

std::string Parser::getLineText(int line) const {
    if (source.empty()) return "(சோர்ஸ் கோடு கிடைக்கவில்லை)";
    return lineOfText(source, line);
}

void Parser::NestingGuard::deeper() {
    if (parser.tooDeepLine != 0) parser.பிழை("ஸெவோ-381", parser.tooDeepLine);
    if (++treeLevels + parser.childTreeDepth > treeLimit) parser.பிழை("ஸெவோ-381", parser.peek().line);
}
