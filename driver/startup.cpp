#include "driver/startup.h"

#include <llvm/ExecutionEngine/MCJIT.h>

#include <cstdlib>
#include <ctime>
#include <iostream>

#include "driver/installation.h"
#include "driver/platform.h"
#include "parser/packages_folder.h"

std::string startUp() {
    LLVMLinkInMCJIT();
    setUpConsoleAndLocale();
    std::ios::sync_with_stdio(false);
    // A program run in memory shares this generator.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    std::string appDir = getAppDirectory();
    injectEmscriptenEnvironment(appDir);
    packagesFolder = appDir + "/தொகுப்புகள்/";
    return appDir;
}

std::vector<std::string> argumentList(int argc, char** argv) {
    // Linux hands the arguments over as UTF-8 bytes already.
    return std::vector<std::string>(argv, argv + argc);
}
