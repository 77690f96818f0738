#include "driver/program_args.h"

#include <algorithm>

ProgramArgs::ProgramArgs(const std::string& sourcePath, const std::vector<std::string>& arguments) {
    texts_.push_back(sourcePath);
    if (arguments.size() > 1) {
        // Arguments before the source path are the compiler's, not the program's.
        auto source = std::find(arguments.begin() + 1, arguments.end(), sourcePath);
        if (source != arguments.end()) texts_.insert(texts_.end(), source + 1, arguments.end());
    }
    for (std::string& text : texts_) pointers_.push_back(text.data());
    pointers_.push_back(nullptr);
}
