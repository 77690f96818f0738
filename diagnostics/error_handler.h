#pragma once

// The single error report of the compiler: every coded compile-time error of
// every stage is printed here, framed and coloured, and the run ends.

#include <string>

// The kind of an error, as shown in the report's code line. The values are
// fixed: callers and tests pass them as plain numbers too.
enum பிழைவகை : int {
    சொல்பிழை = 0,           // the lexer
    இலக்கணப்பிழை = 1,       // the parsers
    பொருள்பிழை = 2,         // the code generator
    செயல்பாட்டுப்பிழை = 3,
    இயக்கநேரப்பிழை = 4,
};

// Static operations only; never instantiated.
class ErrorHandler {
public:
    ErrorHandler() = delete;

    // Prints the eighteen-line report on standard output and ends the process
    // with status 1 through diagnostics::endProcess. Every text is printed as
    // received, empty ones included.
    [[noreturn]] static void அறிக்கை(பிழைவகை kind, std::string code, std::string message,
                                   std::string fileName, int line, std::string sourceLine,
                                   std::string fix);

    // One proverb, picked at random, as a new text.
    static std::string பொன்மொழி_பெறு();

    // Display columns of a UTF-8 text: two for each four-byte sequence, one
    // for any other. Steps by lead byte only; continuation bytes are not
    // checked.
    static int visualWidth(const std::string& text);
};
