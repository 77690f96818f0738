// Lexes and parses a generated program of many lines and prints the front
// end's speed in lines per second, then lexes a source of 10 MB; each the
// best of a few rounds.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "lexer/lexer.h"
#include "parser/parser.h"

namespace {

// Twelve lines of everyday code, repeated with fresh names.
std::string generateProgram(int lines) {
    // Works in whole blocks, so the text may be longer than asked: 50000 lines need 4167 blocks,
    // which give 50004. Zero or a negative count gives an empty text.
    std::string text;
    for (int block = 0; block * 12 < lines; ++block) {
        std::string n = std::to_string(block);
        text += "செயல் கணக்கு" + n + "(அ, ஆ):\n";
        text += "    மொத்தம் = அ கூட்டு ஆ பெருக்கு 3\n";
        text += "    எனில் மொத்தம் பெரிது 100:\n";
        text += "        திரும்பு மொத்தம் கழி 1\n";
        text += "    திரும்பு மொத்தம்\n";
        text += "எண்ணி" + n + " = 0\n";
        text += "சுற்று எண்ணி" + n + " சிறிது 10:\n";
        text += "    எண்ணி" + n + " = எண்ணி" + n + " கூட்டு 1\n";
        text += "பட்டியல்" + n + " = [1, 2, 3, \"நான்கு\"]\n";
        text += "அச்சிடு(கணக்கு" + n + "(எண்ணி" + n + ", 2), பட்டியல்" + n + ")\n";
        text += "ஃ ஒரு குறிப்பு\n";
        text += "\n";
    }
    return text;
}

// The clock is read before the locals are destroyed, so freeing the tokens and the tree is not
// part of the time.
double secondsToFrontEnd(const std::string& source) {
    auto start = std::chrono::steady_clock::now();
    Lexer lexer(source, "bench.ஸெல்வோ");
    auto tokens = lexer.tokenize();
    Parser parser(std::move(tokens), source, "bench.ஸெல்வோ");
    auto program = parser.parse();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double secondsToLex(const std::string& source) {
    auto start = std::chrono::steady_clock::now();
    auto tokens = Lexer(source, "bench.ஸெல்வோ").tokenize();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    int lines = argc > 1 ? std::atoi(argv[1]) : 50000;
    std::string source = generateProgram(lines);
    // Counted from the text, because generateProgram rounds up to whole blocks and the speed must
    // use the real number of lines.
    int actual = static_cast<int>(std::count(source.begin(), source.end(), '\n'));
    double best = 1e9;
    // The smallest time is the one least disturbed by other work on the machine.
    for (int round = 0; round < 5; ++round) best = std::min(best, secondsToFrontEnd(source));
    std::printf("front end: %d lines in %.3f s = %.0f lines/s\n", actual, best, actual / best);

    constexpr std::size_t tenMegabytes = 10u << 20;
    // Scales the line count by how often the first source fits, plus one: a source of 4 MB fits
    // twice, so three times the lines are made.
    std::string large = generateProgram(static_cast<int>(12 * (tenMegabytes / source.size() + 1) * lines / 12));
    // Cuts just after the last newline at or before the limit, so that no line, text literal or
    // multi-byte letter is split.
    large.resize(large.rfind('\n', tenMegabytes) + 1);
    double lexing = 1e9;
    for (int round = 0; round < 3; ++round) lexing = std::min(lexing, secondsToLex(large));
    std::printf("lexer: %.1f MB in %.3f s\n", large.size() / double(1u << 20), lexing);
    return 0;
}
