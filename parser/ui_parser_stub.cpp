// The web-application statement, the realtime-database forms and the
// user-interface parser are not written yet. Their entry points stand here
// so that the rest of the grammar reaches them; each ends the parse with the
// "not written yet" report at the current line.

#include "parser/parser.h"

namespace {

[[noreturn]] void notWrittenYet(Parser& parser) { parser.பிழை("ஸெவோ-273", parser.peek().line); }

}  // namespace

StatementPtr Parser::parseWidget() { notWrittenYet(*this); }
StatementPtr Parser::parseHeader() { notWrittenYet(*this); }
StatementPtr Parser::parseUIBody() { notWrittenYet(*this); }
StatementPtr Parser::parseDefinition() { notWrittenYet(*this); }
StatementPtr Parser::parseDatabaseManager() { notWrittenYet(*this); }
StatementPtr Parser::parseWebApp() { notWrittenYet(*this); }
StatementPtr Parser::parseRTDBReadStatement() { notWrittenYet(*this); }
ExpressionPtr Parser::parseRTDBInsertExpression() { notWrittenYet(*this); }
ExpressionPtr Parser::parseRTDBUpdateExpression() { notWrittenYet(*this); }
ExpressionPtr Parser::parseRTDBDeleteExpression() { notWrittenYet(*this); }
