/*
 * Expands an asset reference into an ordered list of paths and returns the first that is a regular
 * file. The order is the precedence: paths relative to the current folder come first, then the
 * source and application folders, then forms with a known prefix cut off, and last the home
 * folder. Changing the order can change which of two files with the same name is used.
 */
#include "driver/web_build/asset_search.h"

#include <filesystem>

#include "driver/platform.h"

namespace {

const std::string OUT = "வெளியீடு/";

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Folders of the original developers' machines, kept so that projects laid
// out that way keep finding their assets.
void addHomeRows(std::vector<std::string>& list, const std::string& home, const std::string& a,
                 const std::string& f) {
    // The space before the slash is part of the folder name.
    list.push_back(home + "/tesing project /Zelvo/assets/" + a);
    list.push_back(home + "/tesing project /Zelvo/assets/limages/" + f);
    list.push_back(home + "/tesing project /Zelvo/assets/" + f);
    list.push_back(home + "/Zelvo-SDK-v0.3-Linux/assets/" + a);
    list.push_back(home + "/Zelvo-SDK-v0.3-Linux/assets/limages/" + f);
}

// Rows for one base folder: base/A, base/F, base/assets/A, base/assets/F.
void addBaseRows(std::vector<std::string>& list, const std::string& base, const std::string& a,
                 const std::string& f) {
    list.push_back(base + "/" + a);
    list.push_back(base + "/" + f);
    list.push_back(base + "/assets/" + a);
    list.push_back(base + "/assets/" + f);
}

bool isRegularFile(const std::string& candidate) {
    // With an error code, a path that cannot be examined counts as no match and the search goes on
    // instead of throwing.
    std::error_code error;
    bool regular = std::filesystem::is_regular_file(std::filesystem::path(candidate), error);
    return regular && !error;
}

}  // namespace

std::string withoutLeadingSeparators(const std::string& reference) {
    // "//images/a.png" gives "images/a.png"; a text of separators alone gives an empty one.
    size_t start = reference.find_first_not_of("/\\");
    return start == std::string::npos ? std::string() : reference.substr(start);
}

std::string fileNamePart(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<std::string> assetCandidates(const std::string& reference, const std::string& sourceDir,
                                         const std::string& appDir) {
    // A leading slash does not make the reference absolute: "/images/a.png" is looked up below
    // each base folder.
    const std::string a = withoutLeadingSeparators(reference);
    if (a.empty()) return {};
    const std::string f = fileNamePart(a);
    // A source folder of "." needs no rows of its own, since the relative rows already cover it.
    const bool withSource = !sourceDir.empty() && sourceDir != ".";
    const bool withApp = !appDir.empty();

    // When the reference is a bare file name, a and f are equal and some rows repeat, which costs
    // only a second look.
    std::vector<std::string> list = {a,         "./" + a,         f,          "./" + f,
                                     "assets/" + f, "assets/limages/" + f, "assets/images/" + f, "images/" + f,
                                     OUT + a,   OUT + f,          OUT + "assets/" + a, OUT + "assets/limages/" + f};
    if (withSource) addBaseRows(list, sourceDir, a, f);
    if (withApp) addBaseRows(list, appDir, a, f);
    list.push_back("assets/" + a);
    list.push_back("assets/" + f);
    if (startsWith(a, "assets/")) {
        // 7 is the length of "assets/": "assets/images/a.png" leaves "images/a.png".
        const std::string r = a.substr(7);
        list.push_back(r);
        if (withSource) {
            list.push_back(sourceDir + "/" + r);
            list.push_back(sourceDir + "/assets/" + r);
        }
        if (withApp) {
            list.push_back(appDir + "/" + r);
            list.push_back(appDir + "/assets/" + r);
        }
    }
    size_t limages = a.find("limages/");
    if (limages != std::string::npos) {
        // 8 is the length of "limages/", which may stand anywhere in the reference:
        // "assets/limages/a.png" leaves "a.png".
        const std::string l = a.substr(limages + 8);
        list.push_back("assets/" + l);
        if (withSource) list.push_back(sourceDir + "/assets/" + l);
        if (withApp) list.push_back(appDir + "/assets/" + l);
    }
    if (auto home = environmentValue("HOME")) addHomeRows(list, *home, a, f);
    return list;
}

std::string findExistingAsset(const std::string& reference, const std::string& sourceDir,
                              const std::string& appDir) {
    for (const std::string& candidate : assetCandidates(reference, sourceDir, appDir))
        if (isRegularFile(candidate)) return candidate;
    return {};
}
