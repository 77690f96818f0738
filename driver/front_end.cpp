/*
 * Runs source text through the lexer and then the parser, turning an exception from either into a
 * failure that names its stage. The text moves into the lexer, and the tokens move into a parser
 * that is returned with the tree.
 */
#include "driver/front_end.h"

#include <exception>
#include <string>
#include <vector>

#include "lexer/huge_pages.h"
#include "lexer/lexer.h"

std::variant<ParsedSource, FrontEndFailure> runFrontEnd(const std::string& source, const std::string& sourcePath) {
    std::string text;
    text.reserve(source.size());
    // Called while the buffer is still empty; the assignment below fits the reserved capacity, so
    // the text lands in this same memory.
    preferHugePages(text.data(), text.capacity());
    text = source;
    return runFrontEnd(std::move(text), sourcePath);
}

std::variant<ParsedSource, FrontEndFailure> runFrontEnd(std::string&& source, const std::string& sourcePath) {
    // One copy of the text serves the lexer, the parser and the stages after.
    Lexer lexer(std::move(source), sourcePath);
    TokenList tokens;
    try {
        tokens = lexer.tokenize();
    } catch (const std::exception& failure) {
        return FrontEndFailure{FrontEndFailure::Lexing, failure.what()};
    }
    ParsedSource parsed;
    try {
        parsed.parser = std::make_unique<Parser>(std::move(tokens), sourcePath);
        parsed.program = parsed.parser->parse();
    } catch (const std::exception& failure) {
        return FrontEndFailure{FrontEndFailure::Parsing, failure.what()};
    }
    return parsed;
}

bool declaresWebApp(const Program& program) {
    // Looks at top-level statements only, so a declaration nested inside another statement is not
    // found.
    for (const auto& statement : program.statements)
        if (dynamic_cast<const WebAppNode*>(statement.get())) return true;
    return false;
}
