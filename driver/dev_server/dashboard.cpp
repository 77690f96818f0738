/*
 * Composes the serve-mode panel in one string and writes it with a single call at the end, so that
 * log lines from other threads cannot land inside it.
 */
#include "driver/dev_server/dashboard.h"

#include "driver/dev_server/console_lines.h"

// Pass the port the server really bound, which lies above the first one tried when that was in
// use.
std::string serverAddress(int port) { return "http://localhost:" + std::to_string(port) + "/"; }

void printDevServerDashboard(int port, const std::string& sourcePath) {
    // `arrow` ends with bold white still switched on, so each label placed after it needs a reset
    // before its value.
    const std::string cyan = "\x1b[1;36m", reset = "\x1b[0m", arrow = "  \x1b[1;32m➜\x1b[0m  \x1b[1;37m";
    std::string block = "\n";
    block += cyan + "  ┌────────────────────────────────────────────────────────┐" + reset + "\n";
    // The spaces round the title are fixed by hand to fit the frame, so a change to the title
    // needs new padding to keep the right edge in line.
    block += cyan + "  │" + reset + "          \x1b[1;33mஸெல்வோ நேரடி இயங்குதளம் (பதிப்பு: 0.3)" + reset + "        " +
             cyan + "│" + reset + "\n";
    block += cyan + "  └────────────────────────────────────────────────────────┘" + reset + "\n\n";
    block += arrow + "உள்ளூர் முகவரி" + reset + " :  " + cyan + serverAddress(port) + reset + "\n";
    block += arrow + "மூலக் கோப்பு" + reset + "   :  \x1b[1;35m" + sourcePath + reset + "\n";
    block += arrow + "கண்காணிப்பு    " + reset +
             " :  \x1b[1;32m🟢 நேரடிக் கண்காணிப்பு செயலில் உள்ளது (Live Reload)" + reset + "\n";
    block += arrow + "தொகுப்புப் பொறி" + reset + " :  \x1b[1;33m⚡ ஸெல்வோ வலைப் பொறி (Wasm Engine)" + reset + "\n\n";
    block += "  \x1b[1;37m[ஊடாடும் குறுக்குவழிகள்]:" + reset + "\n";
    block += "    \x1b[1;32m[r]" + reset + "  மறுதொகுப்பு செய் (Hot Reload)\n";
    block += "    " + cyan + "[o]" + reset + "  உலாவியில் திற (Open in Browser)\n";
    block += "    \x1b[1;33m[c]" + reset + "  திரையைச் சுத்தப்படுத்து (Clear Screen)\n";
    block += "    \x1b[1;31m[q]" + reset + "  சேவையகத்தை நிறுத்து (Quit)\n\n";
    block += "\x1b[90m  --------------------------------------------------------" + reset + "\n";
    block += "\x1b[90m  நிகழ்நேரப் பதிவுகள்:" + reset + "\n";
    writeConsoleBlock(block);
}
