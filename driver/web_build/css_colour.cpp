/*
 * Turns a colour name found in zelvo_colors into #RRGGBB and passes other text through unchanged.
 */
#include <cmath>
#include <cstdio>

#include "codegen/llvm_generator.h"
#include "driver/web_build/page_parts.h"

namespace {

int channelByte(float channel) {
    // 0.5 gives 127.5, rounded to 128 and written as 80. Clamping keeps each channel to two
    // digits.
    long value = std::lround(channel * 255.0f);
    return static_cast<int>(value < 0 ? 0 : value > 255 ? 255 : value);
}

}  // namespace

std::string cssColour(const std::string& colour) {
    auto named = zelvo_colors.find(colour);
    if (named == zelvo_colors.end()) return colour;
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", channelByte(named->second.r), channelByte(named->second.g),
                  channelByte(named->second.b));
    return hex;
}
