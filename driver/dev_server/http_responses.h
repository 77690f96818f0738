#pragma once

// The fixed texts of the development server's answers.

#include <cstddef>
#include <string>

// Served for the service-worker paths, so that a worker left registered by an
// earlier page takes over at once and caches nothing.
inline constexpr const char* kServiceWorkerStub =
    "self.addEventListener('install', () => self.skipWaiting()); "
    "self.addEventListener('activate', () => self.clients.claim());";

inline constexpr const char* kNoContentResponse = "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";

// The whole 404 answer, body included.
std::string notFoundResponse();

// The header text of a 200 answer whose body follows it.
std::string okHeader(const std::string& contentType, std::size_t bodyLength);
