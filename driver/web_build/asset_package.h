#pragma once

// index.data: the bytes of every packed asset back to back, no header, no
// padding. The loader unpacks each record's range into the module's virtual
// file system before the program starts.

#include <cstdint>
#include <string>
#include <vector>

#include "driver/web_build/asset_collection.h"

struct PackedAsset {
    std::string name;  // the path in the virtual file system; begins with "/"
    uint64_t start;
    uint64_t end;  // one past the last byte
};

// Packs every found, readable asset (fonts included, web addresses not) into
// packagePath, in reference order. A reference whose file name differs from
// the reference as written gets a second record over the same range. Offsets
// come from the bytes actually read. When nothing was packed the package file
// is removed and the list is empty.
std::vector<PackedAsset> packAssets(const AssetReferences& references, const std::string& packagePath,
                                    const std::string& sourceDir, const std::string& appDir);
