#include "driver/front_end.h"

#include <exception>
#include <vector>

#include "lexer/lexer.h"

std::variant<ParsedSource, FrontEndFailure> runFrontEnd(const std::string& source, const std::string& sourcePath) {
    std::vector<Token> tokens;
    try {
        tokens = Lexer(source, sourcePath).tokenize();
    } catch (const std::exception& failure) {
        return FrontEndFailure{FrontEndFailure::Lexing, failure.what()};
    }
    ParsedSource parsed;
    try {
        parsed.parser = std::make_unique<Parser>(std::move(tokens), source, sourcePath);
        parsed.program = parsed.parser->parse();
    } catch (const std::exception& failure) {
        return FrontEndFailure{FrontEndFailure::Parsing, failure.what()};
    }
    return parsed;
}

bool declaresWebApp(const Program& program) {
    for (const auto& statement : program.statements)
        if (dynamic_cast<const WebAppNode*>(statement.get())) return true;
    return false;
}
