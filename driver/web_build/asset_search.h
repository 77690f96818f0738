#pragma once

// The one resolver of asset references, for the web build and the server:
// an image path as the program wrote it, or a request path such as
// /images/logo.png, tried against a fixed list of folders.

#include <string>
#include <vector>

// Every candidate path for a reference, in the order they are tried; empty
// when the reference is empty or only separators. HOME rows are included
// when the variable is set.
std::vector<std::string> assetCandidates(const std::string& reference, const std::string& sourceDir,
                                         const std::string& appDir);

// The first candidate, exactly as built, that names a regular file
// (following links); empty when none does. Reads only the file system and
// HOME, so the server thread may call it while a build runs.
std::string findExistingAsset(const std::string& reference, const std::string& sourceDir,
                              const std::string& appDir);

// The reference with every leading "/" and "\" removed.
std::string withoutLeadingSeparators(const std::string& reference);

// The text after the last "/" or "\"; empty when it ends in one.
std::string fileNamePart(const std::string& path);
