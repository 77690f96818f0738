#pragma once

// The files a web application refers to (images, icons, background media,
// fonts), and their copies in the output folder, from where any static
// server can serve them.

#include <set>
#include <string>
#include <vector>

#include "driver/web_build/published_page.h"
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

// What the development server may hand out of the named assets: for every
// found reference, "/" + the reference (without its leading separators) and
// "/" + its file name, to the real location of the file found, resolved once
// here. A reference resolves as the copies do: the reference itself wins over
// another's file name. Files that are, or lie below, one of `neverServed`
// (the source file, the work folder) are left out.
ServedAssets servedAssetFiles(const AssetReferences& references, const std::string& sourceDir,
                              const std::string& appDir, const std::vector<std::string>& neverServed);
