#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <locale>

#include "driver/platform.h"
#include "scratch_folder.h"

namespace {

// Whatever locale the environment names, start-up does not fail and decimals
// print and parse with ".".
TEST(StartupLocale, DecimalPointWhateverTheEnvironmentSays) {
    drivertest::EnvironmentGuard all("LC_ALL");
    for (const char* environment : {"C.UTF-8", "xx_YY.no-such-locale", "C"}) {
        all.set(environment);
        EXPECT_NO_THROW(setUpConsoleAndLocale()) << environment;
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C") << environment;
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", 2.5);
        EXPECT_STREQ(text, "2.50") << environment;
        EXPECT_EQ(std::stod("0.25"), 0.25) << environment;
    }
    // An environment locale that does not exist falls back on the classic one.
    all.set("xx_YY.no-such-locale");
    setUpConsoleAndLocale();
    EXPECT_EQ(std::locale().name(), "C");

    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}

}  // namespace
