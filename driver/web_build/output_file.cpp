#include "driver/web_build/output_file.h"

#include <fstream>
#include <iostream>

#include "driver/globals.h"

bool writeOutputFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (out) return true;
    std::lock_guard<std::mutex> lock(g_coutMutex);
    std::cerr << "\x1b[1;31m🚨 (கோப்பு எழுதுதல்): '" << path << "' கோப்பை எழுத முடியவில்லை!\x1b[0m\n" << std::flush;
    return false;
}
