#include "driver/web_road.h"

#include <iostream>

// This build of the driver carries no web build yet: say so plainly rather
// than report a success.
int runWebRoad(const WebRun&, ParsedSource&, const std::string&) {
    std::cout << std::endl;
    std::cerr << "\x1b[1;31mபிழை: இந்தப் பதிப்பில் வலைத்தள உருவாக்கம் இன்னும் இல்லை.\x1b[0m\n";
    return 1;
}
