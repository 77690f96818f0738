#pragma once

#include <optional>
#include <string>

// The path a request asks for: the target between the first and the second
// space of the request line, decoded, then cut at the first "?" (decoding
// comes first, so an encoded "?" cuts too). Nothing when the request line has
// no such target; the method and the version are not examined.
std::optional<std::string> requestPath(const std::string& requestText);

// True when the path may not name a file for the server: a segment between
// "/" or "\" that begins with "." (".." and every dotfile or hidden folder),
// a ":", or a NUL byte (which would cut the path short when the system reads
// it).
bool isForbiddenPath(const std::string& path);
