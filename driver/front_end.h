#pragma once

#include <memory>
#include <string>
#include <variant>

#include "parser/ast.h"
#include "parser/parser.h"

// One compilation's front end. The parser stays alive with the program: the
// generator reads its tables, which point into the tree.
struct ParsedSource {
    std::unique_ptr<Parser> parser;
    Program program;
    // The source as the lexer read it; the tokens point into it.
    const std::string& source() const { return parser->tokens.sourceString(); }
};

// A library failure (a number conversion, a string range, memory) escaping
// the lexer or the parser. Coded language errors never arrive here: they end
// the process with their report.
struct FrontEndFailure {
    enum Stage { Lexing, Parsing } stage;
    std::string what;
};

// The text is moved into the token list, which keeps it for the tree's life:
// a caller that needs it afterwards reads ParsedSource::source().
std::variant<ParsedSource, FrontEndFailure> runFrontEnd(std::string&& source, const std::string& sourcePath);
// For a caller that keeps its own copy.
std::variant<ParsedSource, FrontEndFailure> runFrontEnd(const std::string& source, const std::string& sourcePath);

// True when the top level declares a web application.
bool declaresWebApp(const Program& program);
