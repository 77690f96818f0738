#include <random>
#include <string>
#include <vector>

#include "diagnostics/error_handler.h"
#include "diagnostics/proverbs.h"

// Seeded afresh every run: the proverb is meant to vary.
std::string ErrorHandler::பொன்மொழி_பெறு() {
    static const std::vector<std::string> quotes(PROVERBS.begin(), PROVERBS.end());
    static std::random_device rd;
    static std::mt19937 gen(rd());
    std::uniform_int_distribution<int> pick(0, static_cast<int>(quotes.size()) - 1);
    return quotes[pick(gen)];
}
