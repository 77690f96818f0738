#pragma once

// The files a web application refers to (images, icons, background media,
// fonts), and their copies in the output folder, from where any static
// server can serve them.

#include <set>
#include <string>

#include "parser/ast.h"

// Ordered by bytes, without duplicates.
using AssetReferences = std::set<std::string>;

// The references in one top-level statement's widget tree.
void collectImagePaths(const Statement* statement, AssetReferences& references);

// Every reference of the program: the widget trees, then the header's icon,
// background image and background video.
AssetReferences collectAssetReferences(const Program& program);

// True for "http://" and "https://" addresses, which are neither copied nor
// packed.
bool isWebAddress(const std::string& reference);

// Copies every found asset to outputDir/<reference> (only when that stays
// inside the output folder) and to outputDir/<file name> (only when nothing
// is there yet). Fonts are packed, not copied. A copy that fails skips the
// rest of that asset silently.
void copyAssets(const AssetReferences& references, const std::string& outputDir, const std::string& sourceDir,
                const std::string& appDir);
