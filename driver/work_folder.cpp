/*
 * Creates the work folder under the current directory and returns its path through
 * getSafeMinGWPath.
 */
#include "driver/work_folder.h"

#include <filesystem>

#include "driver/platform.h"

std::optional<std::string> prepareWorkFolder(std::ostream& err) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path folder = fs::current_path(error) / ".நிலையற்ற";
    // Skipped when current_path failed, so that its error reaches the message; an existing folder
    // is no error.
    if (!error) fs::create_directories(folder, error);
    if (error) {
        err << "\x1b[1;31mபிழை: பணிக் கோப்புறை '" << folder.string()
            << "' உருவாக்க முடியவில்லை: " << error.message() << "\x1b[0m\n";
        return std::nullopt;
    }
    return getSafeMinGWPath(folder.string());
}
