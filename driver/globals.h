#pragma once

// Process-wide state shared by the driver, the web build and the development
// server.

#include <atomic>
#include <mutex>
#include <string>

// Serialises console lines once the server thread may be printing too.
extern std::mutex g_coutMutex;
// The page the web build wrote last; the server sends it.
extern std::string g_web_html;
// The page lock: the web build replaces g_web_html and the server copies it
// only while holding it.
extern std::mutex g_webHtmlMutex;
// The source file's folder, where the web build and the server look for assets.
extern std::string g_sourceDir;
// The installation folder.
extern std::string g_appDir;
// Raised by every successful web build; the page polls it to reload itself.
extern std::atomic<int> g_appVersion;
// The port the development server actually bound.
extern std::atomic<int> g_serverPort;
