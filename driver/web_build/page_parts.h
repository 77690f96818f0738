#pragma once

// The pieces the page is made of besides its template.

#include <string>
#include <vector>

#include "parser/ast.h"

// Standard base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string base64_encode_logo(const std::vector<unsigned char>& bytes);

// The icon as a data address when the file of that path (relative to the
// current folder, no asset search) can be read, else "file-icon.png".
std::string iconReference(const std::string& iconPath);

// A background for CSS: a colour name of the language becomes its #RRGGBB
// value (a Tamil name is not a CSS colour); anything else stays as written.
std::string cssColour(const std::string& colour);

// The Firebase SDK scripts and the inline script that opens the default app
// from the program's settings (snake_case keys, camelCase as the fallback).
std::string firebaseBlock(const FirebaseConfigNode& config);

// The script that reloads the page once "/version" answers a number greater
// than the build number the page was made for.
std::string liveReloadScript(int version);
