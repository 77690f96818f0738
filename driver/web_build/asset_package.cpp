/*
 * Writes the found assets into one package file and returns the byte range of each under its
 * virtual path. The loader cuts the download by these ranges, so the running offset must match
 * what has been written.
 */
#include "driver/web_build/asset_package.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "driver/web_build/asset_search.h"

namespace {

// The whole file, or nothing when it cannot be opened or read.
bool readWhole(const std::string& path, std::string& bytes) {
    // Binary mode keeps newline translation from changing the byte count.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

std::vector<PackedAsset> packAssets(const AssetReferences& references, const std::string& packagePath,
                                    const std::string& sourceDir, const std::string& appDir) {
    std::vector<PackedAsset> packed;
    if (references.empty()) return packed;
    std::ofstream package(packagePath, std::ios::binary | std::ios::trunc);
    uint64_t offset = 0;
    for (const std::string& reference : references) {
        if (reference.empty() || isWebAddress(reference)) continue;
        std::string found = findExistingAsset(reference, sourceDir, appDir);
        std::string bytes;
        // Skipped before anything is written, so the offset stays right for the next asset.
        if (found.empty() || !readWhole(found, bytes)) continue;
        package.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        const uint64_t end = offset + bytes.size();
        // A first asset "images/a.png" of 100 bytes gives "/images/a.png" and "/a.png", both 0 to
        // 100; the next asset starts at 100.
        packed.push_back({reference[0] == '/' ? reference : "/" + reference, offset, end});
        std::string name = fileNamePart(reference);
        if (name != reference) packed.push_back({"/" + name, offset, end});
        offset = end;
    }
    package.close();
    if (packed.empty()) {
        std::error_code ignored;
        std::filesystem::remove(packagePath, ignored);
    }
    return packed;
}
