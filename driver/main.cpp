#include "driver/compile_run.h"
#include "driver/startup.h"

int main(int argc, char** argv) {
    const std::string appDir = startUp();
    return compileRun(appDir, argumentList(argc, argv));
}
