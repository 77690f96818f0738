#pragma once

// The asset loader: a script put in place of the runtime script's marker
// that downloads index.data, creates its folders and files in the module's
// virtual file system and holds the program's start until they exist.

#include <string>
#include <vector>

#include "driver/web_build/asset_package.h"

// Empty when nothing was packed. Names and folders are written as
// JavaScript strings, escaped, so that no name can change the script.
std::string assetLoaderText(const std::vector<PackedAsset>& packed);
