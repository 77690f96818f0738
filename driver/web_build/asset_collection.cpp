/*
 * Gathers the asset references of a parsed program, then turns them into copies in the output
 * folder or into a table from request paths to real files. The statement walk and the widget walk
 * call each other and fill one shared set, to which the header values are added. copyAssets and
 * servedAssetFiles both take such a set and resolve its entries through findExistingAsset. Both
 * give a reference two places, its own path and its bare file name, and the own path wins. A
 * reference that is not found is skipped without a message.
 */
#include "driver/web_build/asset_collection.h"

#include <algorithm>
#include <filesystem>

#include "driver/web_build/asset_search.h"
#include "driver/web_build/header_property.h"

namespace fs = std::filesystem;

namespace {

// The comparison with these is exact. A widget of another type has its path properties ignored,
// though its icon and font are still collected.
const char* const IMAGE_TYPES[] = {"படம்", "வட்டபடம்", "Image", "CircleAvatar"};
const char* const IMAGE_PATH_KEYS[] = {"பாதை", "src", "path"};
const char* const HEADER_ASSET_KEYS[] = {"சின்னம்", "பின்னணிபடம்", "பின்னணிகாணொளி"};

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

void addLiteral(const WidgetNode& widget, const std::string& key, AssetReferences& references) {
    auto found = widget.properties.find(key);
    if (found == widget.properties.end()) return;
    // Only a string literal counts; a path given by any other expression adds nothing to the set.
    if (auto* literal = dynamic_cast<const StringLiteral*>(found->second.get())) references.insert(literal->text());
}

bool isImageWidget(const WidgetNode& widget) {
    for (const char* type : IMAGE_TYPES)
        if (widget.type == type) return true;
    return false;
}

void collectWidget(const WidgetNode& widget, AssetReferences& references) {
    if (isImageWidget(widget))
        for (const char* key : IMAGE_PATH_KEYS) addLiteral(widget, key, references);
    addLiteral(widget, "சின்னம்", references);
    if (!widget.textStyle.font.empty()) references.insert(widget.textStyle.font);
    // A null child is harmless, because collectImagePaths returns at once for null.
    for (const auto& child : widget.children) collectImagePaths(child.get(), references);
}

// Never onto the file itself: a copy over its own source truncates it.
void copyIfDifferent(const fs::path& from, const fs::path& to) {
    std::error_code sameCheck;
    // The error code makes a failed comparison count as "different", so the copy is still tried.
    // Errors from the copy itself are thrown and end in the catch of copyAssets.
    if (fs::exists(to) && fs::equivalent(from, to, sameCheck)) return;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// A relative path without ".." stays inside the output folder.
bool staysInside(const fs::path& relative) {
    // An empty path would name the output folder itself, and joining a rooted path could replace
    // that folder altogether.
    if (relative.empty() || relative.has_root_path()) return false;
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}

// "/images/logo.png" goes to images/logo.png and, if that name is free, to logo.png in the output
// folder. "../logo.png" gets only the second copy.
void copyOneAsset(const std::string& reference, const std::string& found, const fs::path& outputDir) {
    fs::path relative(withoutLeadingSeparators(reference));
    if (staysInside(relative)) {
        fs::path destination = outputDir / relative;
        fs::create_directories(destination.parent_path());
        copyIfDifferent(found, destination);
    }
    fs::path byName = outputDir / fileNamePart(reference);
    if (!fs::exists(byName)) copyIfDifferent(found, byName);
}

}  // namespace

bool isWebAddress(const std::string& reference) {
    return startsWith(reference, "http://") || startsWith(reference, "https://");
}

void collectImagePaths(const Statement* statement, AssetReferences& references) {
    while (statement) {
        if (auto* app = dynamic_cast<const WebAppNode*>(statement)) {
            collectImagePaths(app->header.get(), references);
            // The header is walked by recursion and the body by the next turn of the loop, so a
            // null body ends the walk.
            statement = app->body.get();
            continue;
        }
        if (auto* widget = dynamic_cast<const WidgetNode*>(statement)) collectWidget(*widget, references);
        return;
    }
}

AssetReferences collectAssetReferences(const Program& program) {
    AssetReferences references;
    for (const auto& statement : program.statements) collectImagePaths(statement.get(), references);
    for (const char* key : HEADER_ASSET_KEYS) {
        std::string value = extractHeaderProperty(program, key);
        if (!value.empty()) references.insert(value);
    }
    return references;
}

void copyAssets(const AssetReferences& references, const std::string& outputDir, const std::string& sourceDir,
                const std::string& appDir) {
    for (const std::string& reference : references) {
        // The font prefix has no closing slash, so it covers "assets/fonts/" too.
        if (reference.empty() || startsWith(reference, "assets/font") || isWebAddress(reference)) continue;
        std::string found = findExistingAsset(reference, sourceDir, appDir);
        if (found.empty()) continue;
        try {
            copyOneAsset(reference, found, outputDir);
        } catch (...) {
            // One asset that cannot be copied does not stop the build.
        }
    }
}

namespace {

bool isWithin(const fs::path& real, const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        std::error_code error;
        fs::path top = fs::canonical(folder, error);
        if (error) continue;
        // The comparison goes by path component, not by character: /a/bc is not within /a/b. A
        // path equal to the folder counts as within, which lets the list name single files.
        auto [topEnd, realAt] = std::mismatch(top.begin(), top.end(), real.begin(), real.end());
        if (topEnd == top.end()) return true;
    }
    return false;
}

}  // namespace

ServedAssets servedAssetFiles(const AssetReferences& references, const std::string& sourceDir,
                              const std::string& appDir, const std::vector<std::string>& neverServed) {
    ServedAssets served;
    for (const std::string& reference : references) {
        if (reference.empty() || isWebAddress(reference)) continue;
        std::string found = findExistingAsset(reference, sourceDir, appDir);
        if (found.empty()) continue;
        std::error_code error;
        // Links are resolved before the test, so a link that leads into a withheld folder is
        // judged by its target.
        fs::path real = fs::canonical(found, error);
        if (error || isWithin(real, neverServed)) continue;
        served["/" + withoutLeadingSeparators(reference)] = real.string();
        // emplace keeps an existing entry while the assignment above replaces one. With
        // "images/logo.png" and "logo.png", the first fills /logo.png by file name and the second
        // then overwrites it with its own file.
        served.emplace("/" + fileNamePart(reference), real.string());
    }
    return served;
}
